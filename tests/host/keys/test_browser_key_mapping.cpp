/*
 * Checks how a browser's key event becomes a PC key event, a command for the page, or nothing. The
 * helpers build an event, map_browser_key translates it, and describe turns the result into one
 * line of text to compare. CommandKeysDown is the memory between calls: the table cases each start
 * with an empty one, while the last test shares one over four events, because what a release means
 * depends on the press before it.
 */
#include "host/keys/browser_key_mapping.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testing/pc_key_event_text.h"

namespace vp {
namespace {

// The modifiers held during an event. The constants below fill it by position, so the order shift,
// ctrl, alt matters.
struct Held {
  bool shift = false, ctrl = false, alt = false;
};

// The key is what the layout makes of the stroke, the code names the physical key. The two flags
// in front are press and repeat.
BrowserKeyEvent press(std::string_view key, std::string_view code, Held held = {}) {
  return {true, false, key, code, {held.shift, held.ctrl, held.alt}};
}

BrowserKeyEvent release(std::string_view key, std::string_view code, Held held = {}) {
  BrowserKeyEvent event = press(key, code, held);
  event.press = false;
  return event;
}

// A repeat is still a press, only marked as one that the browser sends while the key stays down.
BrowserKeyEvent repeated(std::string_view key, std::string_view code, Held held = {}) {
  BrowserKeyEvent event = press(key, code, held);
  event.repeat = true;
  return event;
}

std::string describe(const MappedBrowserKey& mapped) {
  switch (mapped.kind) {
    case MappedBrowserKey::Kind::nothing:
      return "nothing";
    case MappedBrowserKey::Kind::command:
      // Two commands are told apart here; every command other than the screenshot reads as full
      // screen.
      return mapped.command == PageCommand::save_screenshot ? "[screenshot]" : "[fullscreen]";
    case MappedBrowserKey::Kind::key:
      break;
  }
  // This calls the overload for PC key events, not this function again.
  return describe(mapped.key);
}

// One row of the tables; the text in what appears only when the case fails.
struct BrowserKeyCase {
  const char* what;
  BrowserKeyEvent event;
  const char* expected;
};

class BrowserKeys : public testing::TestWithParam<BrowserKeyCase> {};

TEST_P(BrowserKeys, GiveThePcKeyEvent) {
  CommandKeysDown page_keys;
  EXPECT_EQ(describe(map_browser_key(GetParam().event, page_keys)), GetParam().expected)
      << GetParam().what;
}

constexpr Held shift{true, false, false};
constexpr Held ctrl{false, true, false};
constexpr Held alt{false, false, true};
constexpr Held ctrl_alt{false, true, true};

// The character typed decides, not the key's place: "z" on KeyY gives 122. Ctrl turns a letter
// into its place in the alphabet, so c gives 99 - 96 = 3. With Alt the character is 0 and the
// extended code tells the key, 30 for A. Where both numbers are 0, as for Ctrl+Alt or a character
// outside ASCII, the event still arrives but types nothing.
INSTANTIATE_TEST_SUITE_P(
    Characters, BrowserKeys,
    testing::Values(BrowserKeyCase{"a letter as typed", press("a", "KeyA"), "press char=97 ext=0"},
                    BrowserKeyCase{"Shift or Caps Lock already applied by the browser",
                                   press("A", "KeyA", shift), "press char=65 ext=0 shift"},
                    BrowserKeyCase{"another layout's character comes as typed", press("z", "KeyY"),
                                   "press char=122 ext=0"},
                    BrowserKeyCase{"a release keeps its key's modifiers",
                                   release("a", "KeyA", shift), "release char=97 ext=0 shift"},
                    BrowserKeyCase{"Ctrl+letter gives 1..26", press("c", "KeyC", ctrl),
                                   "press char=3 ext=0 ctrl"},
                    BrowserKeyCase{"Alt+letter gives its extended code", press("a", "KeyA", alt),
                                   "press char=0 ext=30 alt"},
                    BrowserKeyCase{"Ctrl+Alt is left to the system", press("a", "KeyA", ctrl_alt),
                                   "press char=0 ext=0 ctrl alt"},
                    BrowserKeyCase{"a character outside ASCII is a key with no code",
                                   press("é", "Digit2"), "press char=0 ext=0"},
                    BrowserKeyCase{"a held key repeats", repeated("b", "KeyB"),
                                   "press char=98 ext=0"}));

// Keys without a character give 0 and an extended code. The browser's name for the key counts on
// the keypad too: Numpad3 named PageDown gives 81. Enter changes from 13 to 10 with Ctrl. The
// modlock mark goes to modifiers and locks; Insert has both the mark and a code, since it types as
// well.
INSTANTIATE_TEST_SUITE_P(
    NamedKeys, BrowserKeys,
    testing::Values(
        BrowserKeyCase{"Space", press(" ", "Space"), "press char=32 ext=0"},
        BrowserKeyCase{"Enter", press("Enter", "Enter"), "press char=13 ext=0"},
        BrowserKeyCase{"Ctrl+Enter", press("Enter", "Enter", ctrl), "press char=10 ext=0 ctrl"},
        BrowserKeyCase{"Escape", press("Escape", "Escape"), "press char=27 ext=0"},
        BrowserKeyCase{"F1", press("F1", "F1"), "press char=0 ext=59"},
        BrowserKeyCase{"F11", press("F11", "F11"), "press char=0 ext=133"},
        BrowserKeyCase{"Shift+Tab", press("Tab", "Tab", shift), "press char=0 ext=15 shift"},
        BrowserKeyCase{"an arrow", press("ArrowUp", "ArrowUp"), "press char=0 ext=72"},
        BrowserKeyCase{"the keypad with Num Lock off", press("PageDown", "Numpad3"),
                       "press char=0 ext=81"},
        BrowserKeyCase{"Insert is also a lock", press("Insert", "Insert"),
                       "press char=0 ext=82 modlock"},
        BrowserKeyCase{"Shift alone", press("Shift", "ShiftLeft", shift),
                       "press char=0 ext=0 shift modlock"},
        BrowserKeyCase{"Num Lock", press("NumLock", "NumLock"),
                       "press char=0 ext=0 numlock modlock"}));

// Pause alone reports ctrl although no modifier is held, since it stands for Ctrl+Num Lock,
// whereas with Ctrl it is a break under either of its names. Print Screen's release gives nothing
// even with no press remembered. A repeated Alt+Enter gives nothing, or holding it would switch
// full screen back and forth.
INSTANTIATE_TEST_SUITE_P(
    RequestsAndPageKeys, BrowserKeys,
    testing::Values(BrowserKeyCase{"Ctrl+Pause as the browser names it",
                                   press("Cancel", "Pause", ctrl), "press char=0 ext=0 ctrl break"},
                    BrowserKeyCase{"Ctrl+Pause as a driver names it", press("Pause", "Pause", ctrl),
                                   "press char=0 ext=0 ctrl break"},
                    BrowserKeyCase{"Ctrl+Scroll Lock for keyboards without Pause",
                                   press("ScrollLock", "ScrollLock", ctrl),
                                   "press char=0 ext=0 ctrl break"},
                    BrowserKeyCase{"Scroll Lock alone is a lock", press("ScrollLock", "ScrollLock"),
                                   "press char=0 ext=0 modlock"},
                    BrowserKeyCase{"Pause alone is Ctrl+Num Lock", press("Pause", "Pause"),
                                   "press char=0 ext=0 ctrl numlock modlock"},
                    BrowserKeyCase{"Print Screen saves a screenshot",
                                   press("PrintScreen", "PrintScreen"), "[screenshot]"},
                    BrowserKeyCase{"F12 saves a screenshot too, where the page is given it",
                                   press("F12", "F12"), "[screenshot]"},
                    BrowserKeyCase{"Print Screen's release is the page's too",
                                   release("PrintScreen", "PrintScreen"), "nothing"},
                    BrowserKeyCase{"Alt+Enter toggles full screen", press("Enter", "Enter", alt),
                                   "[fullscreen]"},
                    BrowserKeyCase{"a held Alt+Enter toggles once", repeated("Enter", "Enter", alt),
                                   "nothing"}));

// Alt let go before Enter: the release is still the page's, so that it ends
// no pause; Enter alone then types again.
TEST(BrowserKeyEvents, ACommandsReleaseIsThePagesWhateverIsHeldByThen) {
  // Shared by all four events: the second comes without Alt and looks like a plain release of
  // Enter, so only the remembered press shows that it belongs to the command.
  CommandKeysDown page_keys;
  std::vector<std::string> out;
  for (const BrowserKeyEvent& event : {press("Enter", "Enter", alt), release("Enter", "Enter"),
                                       press("Enter", "Enter"), release("Enter", "Enter")}) {
    out.push_back(describe(map_browser_key(event, page_keys)));
  }
  // The last release does reach the program, which shows that the first one cleared the memory of
  // the command.
  EXPECT_EQ(out, (std::vector<std::string>{"[fullscreen]", "nothing", "press char=13 ext=0",
                                           "release char=13 ext=0"}));
}

}  // namespace
}  // namespace vp
