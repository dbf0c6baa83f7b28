// The one key table answers for the scripts, the page and the window alike:
// each named key, pressed in each source by that source's own name for it
// (SDL's by SDL's own constants), gives the same PC key event.

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "host/keys/browser_key_mapping.h"
#include "host/keys/key_names.h"
#include "host/window/sdl_key_mapping.h"
#include "testing/pc_key_event_text.h"

namespace vp {
namespace {

// Gives a host command as a bracketed word, which cannot be mistaken for the text of a key press.
// A command result from the page that holds none reads as [kept]; window_gives takes none to mean
// that the key goes on to the PC, and describes the key instead. The ? answers for a value outside
// the list.
std::string describe_command(HostCommand command) {
  switch (command) {
    case HostCommand::none:
      return "[kept]";
    case HostCommand::save_screenshot:
      return "[screenshot]";
    case HostCommand::toggle_recording:
      return "[recording]";
    case HostCommand::toggle_fullscreen:
      return "[fullscreen]";
    case HostCommand::toggle_side_view:
      return "[side view]";
  }
  return "?";
}

// Uses the left-hand keys and leaves the lock bits clear. The keypad checks depend on a clear
// KMOD_NUM, as they expect cursor keys and not digits. Shift and Alt together give 0x0001 | 0x0100
// = 0x0101.
Uint16 sdl_modifiers(PcModifiers held) {
  return static_cast<Uint16>((held.shift ? KMOD_LSHIFT : 0) | (held.ctrl ? KMOD_LCTRL : 0) |
                             (held.alt ? KMOD_LALT : 0));
}

SDL_Event sdl_press(SDL_Scancode scancode, SDL_Keycode keycode, PcModifiers held) {
  SDL_Event event{};
  event.key.type = SDL_KEYDOWN;
  event.key.state = SDL_PRESSED;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = keycode;
  event.key.keysym.mod = sdl_modifiers(held);
  return event;
}

SDL_Event sdl_text(const char* typed) {
  SDL_Event event{};
  event.text.type = SDL_TEXTINPUT;
  // One byte fewer than the field holds, so a long text cannot take the last byte; strncpy fills
  // up a shorter one with zeros.
  std::strncpy(event.text.text, typed, sizeof event.text.text - 1);
  return event;
}

// What the window makes of one press (and the text it typed, if any).
std::string window_gives(SDL_Scancode scancode, SDL_Keycode keycode, PcModifiers held,
                         const char* typed = nullptr) {
  // The nullopt stands where the X server's word on Alt would go; without that word, SDL's
  // modifier bits decide alone.
  std::vector<QueuedKeyEvent> queued{{sdl_press(scancode, keycode, held), std::nullopt}};
  if (typed) queued.push_back({sdl_text(typed), std::nullopt});
  // New for each call, so that no key pressed in an earlier combination can affect this one.
  WindowKeys window_keys;
  const std::vector<MappedKeyEvent> mapped = map_key_events(queued, window_keys);
  // Anything but exactly one event comes back as a count, such as "2 events" if Space and its
  // blank stayed apart. No expectation has that form, so the comparison fails and shows the
  // number.
  if (mapped.size() != 1) return std::to_string(mapped.size()) + " events";
  if (mapped[0].command != WindowCommand::none) return describe_command(mapped[0].command);
  return describe(mapped[0].key);
}

// The browser's key says what the key means and its code where it sits, such as ControlRight for
// the right Ctrl. As in window_gives, the record of keys down is new for each call, and the answer
// is one string that can be compared with the window's.
std::string page_gives(std::string_view key, std::string_view code, PcModifiers held) {
  CommandKeysDown page_keys;
  const MappedBrowserKey mapped = map_browser_key({true, false, key, code, held}, page_keys);
  switch (mapped.kind) {
    case MappedBrowserKey::Kind::nothing:
      return "nothing";
    case MappedBrowserKey::Kind::command:
      return describe_command(mapped.command);
    case MappedBrowserKey::Kind::key:
      break;
  }
  return describe(mapped.key);
}

std::string script_gives(const std::string& name) {
  const auto press = key_press_named(name);
  return press ? describe(*press) : "no such key";
}

// The order is fixed as Shift, Ctrl, Alt: with all three held, F5 is asked for as
// Shift+Ctrl+Alt+F5. With none held the bare name is used.
std::string script_prefix(PcModifiers held) {
  return std::string(held.shift ? "Shift+" : "") + (held.ctrl ? "Ctrl+" : "") +
         (held.alt ? "Alt+" : "");
}

// Reads one modifier from each bit of the mask: 1 is Shift, 2 is Ctrl and 4 is Alt, so mask 5
// gives Shift+Alt and mask 0 the bare key.
std::vector<PcModifiers> every_combination_held() {
  std::vector<PcModifiers> combinations;
  for (int mask = 0; mask < 8; ++mask) {
    combinations.push_back({(mask & 1) != 0, (mask & 2) != 0, (mask & 4) != 0});
  }
  return combinations;
}

// One key under the name each source has for it, for instance PgUp in the scripts, PageUp in the
// browser and SDL_SCANCODE_PAGEUP in the window. A row that leaves out the last two fields gets
// the UNKNOWN defaults, which make the test skip the keypad check.
struct NamedKeyInEverySource {
  const char* script_name;
  const char* browser_key;
  SDL_Scancode scancode;
  SDL_Keycode keycode;
  // The keypad key that stands for it when it types no digit, and its keycode.
  SDL_Scancode keypad_scancode = SDL_SCANCODE_UNKNOWN;
  SDL_Keycode keypad_keycode = SDLK_UNKNOWN;
};

class NamedKeys : public testing::TestWithParam<NamedKeyInEverySource> {};

// The script gives what the PC gives. The window and the page give the same,
// but for the combinations they keep: Ctrl+Alt for the system, Alt+Enter
// for full screen.
TEST_P(NamedKeys, GiveTheSameEventInEverySource) {
  const NamedKeyInEverySource& key = GetParam();
  const bool is_space = std::string_view(key.script_name) == "Space";
  // Eight combinations, each compared in the window and on the page, make 16 comparisons for a
  // key, or 24 if it has a keypad twin.
  for (const PcModifiers held : every_combination_held()) {
    const std::string name = script_prefix(held) + key.script_name;
    std::string expected = script_gives(name);
    // Tested before Alt+Enter, so that Ctrl+Alt+Enter is expected as a key press without a code
    // and not as full screen. Only the two codes are cleared: the press and its marks must still
    // come through, so Ctrl+Alt+Insert keeps its modlock.
    if (held.ctrl && held.alt) {
      PcKeyEvent no_code = *key_press_named(name);
      no_code.character = no_code.extended = 0;
      expected = describe(no_code);
    } else if (held.alt && std::string_view(key.script_name) == "Enter") {
      expected = "[fullscreen]";
    }
    // The window's Space types its blank as text, as long as Ctrl and Alt
    // leave it a character.
    const char* typed = is_space && !held.ctrl && !held.alt ? " " : nullptr;
    EXPECT_EQ(window_gives(key.scancode, key.keycode, held, typed), expected) << name;
    // The code is left empty, so the page has to know these keys by the key name alone.
    EXPECT_EQ(page_gives(key.browser_key, "", held), expected) << name;
    // The keypad press goes in with no text event and with Num Lock clear, which makes KP_7 stand
    // for Home here and not for the digit 7.
    if (key.keypad_scancode != SDL_SCANCODE_UNKNOWN) {
      EXPECT_EQ(window_gives(key.keypad_scancode, key.keypad_keycode, held), expected)
          << name << " on the keypad";
    }
  }
}

// F12 has no row because the hosts keep it; SpecialKeys covers it. The function at the end names
// each case after its script name, and GoogleTest accepts there only letters, digits and
// underscores, and each name once.
INSTANTIATE_TEST_SUITE_P(
    Table, NamedKeys,
    testing::Values(NamedKeyInEverySource{"Space", " ", SDL_SCANCODE_SPACE, SDLK_SPACE},
                    NamedKeyInEverySource{"Enter", "Enter", SDL_SCANCODE_RETURN, SDLK_RETURN,
                                          SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER},
                    NamedKeyInEverySource{"Esc", "Escape", SDL_SCANCODE_ESCAPE, SDLK_ESCAPE},
                    NamedKeyInEverySource{"Backspace", "Backspace", SDL_SCANCODE_BACKSPACE,
                                          SDLK_BACKSPACE},
                    NamedKeyInEverySource{"Tab", "Tab", SDL_SCANCODE_TAB, SDLK_TAB},
                    NamedKeyInEverySource{"F1", "F1", SDL_SCANCODE_F1, SDLK_F1},
                    NamedKeyInEverySource{"F2", "F2", SDL_SCANCODE_F2, SDLK_F2},
                    NamedKeyInEverySource{"F3", "F3", SDL_SCANCODE_F3, SDLK_F3},
                    NamedKeyInEverySource{"F4", "F4", SDL_SCANCODE_F4, SDLK_F4},
                    NamedKeyInEverySource{"F5", "F5", SDL_SCANCODE_F5, SDLK_F5},
                    NamedKeyInEverySource{"F6", "F6", SDL_SCANCODE_F6, SDLK_F6},
                    NamedKeyInEverySource{"F7", "F7", SDL_SCANCODE_F7, SDLK_F7},
                    NamedKeyInEverySource{"F8", "F8", SDL_SCANCODE_F8, SDLK_F8},
                    NamedKeyInEverySource{"F9", "F9", SDL_SCANCODE_F9, SDLK_F9},
                    NamedKeyInEverySource{"F10", "F10", SDL_SCANCODE_F10, SDLK_F10},
                    NamedKeyInEverySource{"F11", "F11", SDL_SCANCODE_F11, SDLK_F11},
                    NamedKeyInEverySource{"Home", "Home", SDL_SCANCODE_HOME, SDLK_HOME,
                                          SDL_SCANCODE_KP_7, SDLK_KP_7},
                    NamedKeyInEverySource{"Up", "ArrowUp", SDL_SCANCODE_UP, SDLK_UP,
                                          SDL_SCANCODE_KP_8, SDLK_KP_8},
                    NamedKeyInEverySource{"PgUp", "PageUp", SDL_SCANCODE_PAGEUP, SDLK_PAGEUP,
                                          SDL_SCANCODE_KP_9, SDLK_KP_9},
                    NamedKeyInEverySource{"Left", "ArrowLeft", SDL_SCANCODE_LEFT, SDLK_LEFT,
                                          SDL_SCANCODE_KP_4, SDLK_KP_4},
                    NamedKeyInEverySource{"Right", "ArrowRight", SDL_SCANCODE_RIGHT, SDLK_RIGHT,
                                          SDL_SCANCODE_KP_6, SDLK_KP_6},
                    NamedKeyInEverySource{"End", "End", SDL_SCANCODE_END, SDLK_END,
                                          SDL_SCANCODE_KP_1, SDLK_KP_1},
                    NamedKeyInEverySource{"Down", "ArrowDown", SDL_SCANCODE_DOWN, SDLK_DOWN,
                                          SDL_SCANCODE_KP_2, SDLK_KP_2},
                    NamedKeyInEverySource{"PgDn", "PageDown", SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN,
                                          SDL_SCANCODE_KP_3, SDLK_KP_3},
                    NamedKeyInEverySource{"Insert", "Insert", SDL_SCANCODE_INSERT, SDLK_INSERT,
                                          SDL_SCANCODE_KP_0, SDLK_KP_0},
                    NamedKeyInEverySource{"Delete", "Delete", SDL_SCANCODE_DELETE, SDLK_DELETE,
                                          SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD}),
    [](const auto& param_info) { return std::string(param_info.param.script_name); });

// The keys with no code of their own, and F12, which the hosts keep, mean the
// same in the window and on the page; where a host keeps a key, each says
// what it does with it.
struct SpecialKeyCase {
  const char* what;
  const char* browser_key;
  const char* browser_code;
  SDL_Scancode scancode;
  SDL_Keycode keycode;
  PcModifiers held;
  const char* window_expects;
  const char* page_expects = nullptr;  // the same as the window's
};

class SpecialKeys : public testing::TestWithParam<SpecialKeyCase> {};

// No text event goes with the window's press. A null page_expects falls back on the window's
// words, so a row needs a second expectation only where the two differ: Ctrl+Print Screen toggles
// recording in the window but saves a screenshot on the page.
TEST_P(SpecialKeys, MeanTheSameInTheWindowAndOnThePage) {
  const SpecialKeyCase& key = GetParam();
  EXPECT_EQ(window_gives(key.scancode, key.keycode, key.held), key.window_expects) << key.what;
  EXPECT_EQ(page_gives(key.browser_key, key.browser_code, key.held),
            key.page_expects ? key.page_expects : key.window_expects)
      << key.what;
}

constexpr PcModifiers nothing_held{};
constexpr PcModifiers shift{true, false, false};
constexpr PcModifiers ctrl{false, true, false};
constexpr PcModifiers alt{false, false, true};

// The PC's pause combination, except in a build for Windows, whose SDL
// reports Ctrl+Pause as it (the page is never built for Windows).
#ifdef _WIN32
constexpr const char* ctrl_num_lock = "press char=0 ext=0 ctrl break";
#else
// The same words as the row for Pause alone expects, so the two cannot be told apart from the
// event.
constexpr const char* ctrl_num_lock = "press char=0 ext=0 ctrl numlock modlock";
#endif

// The marks in the expected text can differ from the modifiers held. Pause alone has ctrl although
// no Ctrl is down, and Shift+Pause keeps its shift beside it. AltGr, pressed with nothing held, is
// only a modlock and brings no alt. Ctrl+Pause arrives in the browser under the key name Cancel,
// with Pause left only in the code. Alt+P gives the page the ordinary extended code 25, while the
// window takes the press for its side view.
INSTANTIATE_TEST_SUITE_P(
    Table, SpecialKeys,
    testing::Values(
        SpecialKeyCase{"Pause alone is Ctrl+Num Lock", "Pause", "Pause", SDL_SCANCODE_PAUSE,
                       SDLK_PAUSE, nothing_held, "press char=0 ext=0 ctrl numlock modlock"},
        SpecialKeyCase{"Ctrl+Pause is Ctrl+Break", "Cancel", "Pause", SDL_SCANCODE_PAUSE,
                       SDLK_PAUSE, ctrl, "press char=0 ext=0 ctrl break"},
        SpecialKeyCase{"Shift+Pause is still the pause combination", "Pause", "Pause",
                       SDL_SCANCODE_PAUSE, SDLK_PAUSE, shift,
                       "press char=0 ext=0 shift ctrl numlock modlock"},
        SpecialKeyCase{"Ctrl+Scroll Lock is Ctrl+Break", "ScrollLock", "ScrollLock",
                       SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, ctrl,
                       "press char=0 ext=0 ctrl break"},
        SpecialKeyCase{"Scroll Lock alone is a lock", "ScrollLock", "ScrollLock",
                       SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, nothing_held,
                       "press char=0 ext=0 modlock"},
        SpecialKeyCase{"Ctrl+Num Lock", "NumLock", "NumLock", SDL_SCANCODE_NUMLOCKCLEAR,
                       SDLK_NUMLOCKCLEAR, ctrl, ctrl_num_lock},
        SpecialKeyCase{"Caps Lock", "CapsLock", "CapsLock", SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK,
                       nothing_held, "press char=0 ext=0 modlock"},
        SpecialKeyCase{"the right Ctrl", "Control", "ControlRight", SDL_SCANCODE_RCTRL, SDLK_RCTRL,
                       ctrl, "press char=0 ext=0 ctrl modlock"},
        SpecialKeyCase{"AltGr", "AltGraph", "AltRight", SDL_SCANCODE_MODE, SDLK_MODE, nothing_held,
                       "press char=0 ext=0 modlock"},
        SpecialKeyCase{"Print Screen", "PrintScreen", "PrintScreen", SDL_SCANCODE_PRINTSCREEN,
                       SDLK_PRINTSCREEN, nothing_held, "[screenshot]"},
        SpecialKeyCase{"Shift+Print Screen", "PrintScreen", "PrintScreen", SDL_SCANCODE_PRINTSCREEN,
                       SDLK_PRINTSCREEN, shift, "[screenshot]"},
        SpecialKeyCase{"Ctrl+Print Screen: the page records nothing", "PrintScreen", "PrintScreen",
                       SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, ctrl, "[recording]",
                       "[screenshot]"},
        SpecialKeyCase{"F12 is Print Screen's stand-in", "F12", "F12", SDL_SCANCODE_F12, SDLK_F12,
                       nothing_held, "[screenshot]"},
        SpecialKeyCase{"Alt+F12 too", "F12", "F12", SDL_SCANCODE_F12, SDLK_F12, alt,
                       "[screenshot]"},
        SpecialKeyCase{"Ctrl+F12 is Ctrl+Print Screen's", "F12", "F12", SDL_SCANCODE_F12, SDLK_F12,
                       ctrl, "[recording]", "[screenshot]"},
        SpecialKeyCase{"Alt+P: the page has no view to show", "p", "KeyP", SDL_SCANCODE_P, SDLK_p,
                       alt, "[side view]", "press char=0 ext=25 alt"}));

}  // namespace
}  // namespace vp
