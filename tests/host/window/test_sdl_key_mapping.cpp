/*
 * Feeds hand-made SDL events through map_key_events and compares the resulting PC key events and
 * window commands as lines of text. The small builders make single events, mapped() queues a list
 * of them and describes what comes out, and most checks are rows of a table run by one
 * parameterized test. A row is a sequence and not a single key, because the outcome of a text or
 * release event depends on the press before it. Two tests at the end stand apart: one varies the X
 * server's word on Alt, the other mixes in events that are not keys.
 */
#include "host/window/sdl_key_mapping.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "testing/pc_key_event_text.h"

namespace vp {
namespace {

// The state follows from the type, so the two cannot disagree. A non-zero repeat marks a press
// that SDL makes while the key stays down; press() and release() leave it at 0.
SDL_Event key_event(Uint32 type, SDL_Scancode scancode, SDL_Keycode keycode, Uint16 mod,
                    Uint8 repeat = 0) {
  SDL_Event event{};
  event.key.type = type;
  event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  event.key.repeat = repeat;
  event.key.keysym.scancode = scancode;
  event.key.keysym.sym = keycode;
  event.key.keysym.mod = mod;
  return event;
}

SDL_Event press(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 mod = KMOD_NONE) {
  return key_event(SDL_KEYDOWN, scancode, keycode, mod);
}

SDL_Event release(SDL_Scancode scancode, SDL_Keycode keycode, Uint16 mod = KMOD_NONE) {
  return key_event(SDL_KEYUP, scancode, keycode, mod);
}

// Text is a separate event in SDL, so a typed letter takes two entries in a row: press() and then
// text().
SDL_Event text(const char* typed) {
  SDL_Event event{};
  event.text.type = SDL_TEXTINPUT;
  std::strncpy(event.text.text, typed, sizeof event.text.text - 1);
  return event;
}

// The command is looked at first, because a reserved key is reported by its command alone. The
// last line calls the overload for the PC key event itself, which writes texts such as "press
// char=97 ext=0".
std::string describe(const MappedKeyEvent& mapped) {
  if (mapped.command == WindowCommand::save_screenshot) return "[screenshot]";
  if (mapped.command == WindowCommand::toggle_recording) return "[recording]";
  if (mapped.command == WindowCommand::toggle_fullscreen) return "[fullscreen]";
  if (mapped.command == WindowCommand::toggle_side_view) return "[side view]";
  return describe(mapped.key);
}

// Every press carries the same word of the X server on Alt.
std::vector<std::string> mapped(const std::vector<SDL_Event>& events,
                                std::optional<bool> alt_at_server = std::nullopt) {
  std::vector<QueuedKeyEvent> queued;
  for (const SDL_Event& event : events) {
    // Only key presses carry the server's word; releases, text and other events go in with
    // nullopt. When the caller gives no word, presses have nullopt too, and SDL's own modifier
    // bits decide.
    queued.push_back({event, event.type == SDL_KEYDOWN ? alt_at_server : std::nullopt});
  }
  std::vector<std::string> out;
  // The whole list goes through one call with one WindowKeys, so a release can be matched to its
  // press. The next call of mapped() starts with no keys down.
  WindowKeys window_keys;
  for (const MappedKeyEvent& event : map_key_events(queued, window_keys)) {
    out.push_back(describe(event));
  }
  return out;
}

// The events are queued in the order given, and the two lists are compared whole: a missing, extra
// or misplaced event fails the case.
struct KeyCase {
  const char* what;
  std::vector<SDL_Event> events;
  std::vector<std::string> expected;
};

class KeyMapping : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyMapping, GivesThePcKeyEvents) {
  EXPECT_EQ(mapped(GetParam().events), GetParam().expected) << GetParam().what;
}

const SDL_Scancode a_key = SDL_SCANCODE_A;

// While neither Ctrl nor Alt is held, the character comes from the text event. Shift+2 with the
// text of a double quote gives 34, where the keycode would give 50 for the digit. The press and
// its text must join into one event, and the release carries no character. Enter, Esc, Backspace
// and Tab bring no text, so their codes come from the key. The last row's second text is a
// two-byte UTF-8 letter, which gives no event at all.
INSTANTIATE_TEST_SUITE_P(
    TypedCharacters, KeyMapping,
    testing::Values(
        KeyCase{"a press and its text are one key; the release follows",
                {press(a_key, SDLK_a), text("a"), release(a_key, SDLK_a)},
                {"press char=97 ext=0", "release char=0 ext=0"}},
        KeyCase{"Shift+a types A as the text says",
                {press(a_key, SDLK_a, KMOD_LSHIFT), text("A")},
                {"press char=65 ext=0 shift"}},
        KeyCase{"Caps Lock alone also gives A: the text carries it",
                {press(a_key, SDLK_a, KMOD_CAPS), text("A")},
                {"press char=65 ext=0"}},
        KeyCase{"a layout's punctuation comes from the text, not the key",
                {press(SDL_SCANCODE_2, SDLK_2, KMOD_RSHIFT), text("\"")},
                {"press char=34 ext=0 shift"}},
        KeyCase{"key repeat gives repeated presses",
                {key_event(SDL_KEYDOWN, a_key, SDLK_a, KMOD_NONE), text("a"),
                 key_event(SDL_KEYDOWN, a_key, SDLK_a, KMOD_NONE, 1), text("a")},
                {"press char=97 ext=0", "press char=97 ext=0"}},
        KeyCase{"Enter, Esc, Backspace and Tab type no text but their codes",
                {press(SDL_SCANCODE_RETURN, SDLK_RETURN), press(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE),
                 press(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE), press(SDL_SCANCODE_TAB, SDLK_TAB),
                 press(SDL_SCANCODE_KP_ENTER, SDLK_KP_ENTER)},
                {"press char=13 ext=0", "press char=27 ext=0", "press char=8 ext=0",
                 "press char=9 ext=0", "press char=13 ext=0"}},
        KeyCase{"keypad digits type digits while Num Lock is on",
                {press(SDL_SCANCODE_KP_8, SDLK_KP_8, KMOD_NUM), text("8")},
                {"press char=56 ext=0"}},
        KeyCase{"text with no press of its own is a key; other scripts are dropped",
                {text("x"), text("\xc3\xa9")},
                {"press char=120 ext=0"}}));

// With Ctrl or Alt held, the code comes from the key and any text is dropped; otherwise Ctrl+1
// would give a second event with character 49. A letter with Ctrl gives its place in the alphabet,
// c being 99 - 96 = 3, and Shift changes only the mark. Alt gives character 0 and an extended
// code: 120 for Alt+1 and 129 for Alt+0, because 0 comes after 9 in the row. A combination without
// a code still gives a press, with both numbers 0.
INSTANTIATE_TEST_SUITE_P(
    CtrlAndAlt, KeyMapping,
    testing::Values(
        KeyCase{"Ctrl+letters give 1..26 and Ctrl-C is 3",
                {press(a_key, SDLK_a, KMOD_LCTRL), press(SDL_SCANCODE_C, SDLK_c, KMOD_RCTRL),
                 press(SDL_SCANCODE_Z, SDLK_z, KMOD_LCTRL | KMOD_LSHIFT)},
                {"press char=1 ext=0 ctrl", "press char=3 ext=0 ctrl",
                 "press char=26 ext=0 shift ctrl"}},
        KeyCase{"the text of Ctrl+1 is ignored: the combination types nothing",
                {press(SDL_SCANCODE_1, SDLK_1, KMOD_LCTRL), text("1")},
                {"press char=0 ext=0 ctrl"}},
        KeyCase{
            "Ctrl with brackets, 6, minus, Enter, Backspace and 2",
            {press(SDL_SCANCODE_LEFTBRACKET, SDLK_LEFTBRACKET, KMOD_LCTRL),
             press(SDL_SCANCODE_6, SDLK_6, KMOD_LCTRL),
             press(SDL_SCANCODE_MINUS, SDLK_MINUS, KMOD_LCTRL),
             press(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LCTRL),
             press(SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE, KMOD_LCTRL),
             press(SDL_SCANCODE_2, SDLK_2, KMOD_LCTRL)},
            {"press char=27 ext=0 ctrl", "press char=30 ext=0 ctrl", "press char=31 ext=0 ctrl",
             "press char=10 ext=0 ctrl", "press char=127 ext=0 ctrl", "press char=0 ext=3 ctrl"}},
        KeyCase{
            "Alt+letters and digits give extended codes; their text is ignored",
            {press(a_key, SDLK_a, KMOD_LALT), text("a"),
             press(SDL_SCANCODE_M, SDLK_m, KMOD_RALT | KMOD_LSHIFT),
             press(SDL_SCANCODE_1, SDLK_1, KMOD_LALT), press(SDL_SCANCODE_0, SDLK_0, KMOD_LALT),
             press(SDL_SCANCODE_EQUALS, SDLK_EQUALS, KMOD_LALT)},
            {"press char=0 ext=30 alt", "press char=0 ext=50 shift alt", "press char=0 ext=120 alt",
             "press char=0 ext=129 alt", "press char=0 ext=131 alt"}},
        KeyCase{"Ctrl+Alt+letter and Alt+Esc have no code",
                {press(a_key, SDLK_a, KMOD_LALT | KMOD_LCTRL),
                 press(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, KMOD_LALT)},
                {"press char=0 ext=0 ctrl alt", "press char=0 ext=0 alt"}}));

// The codes do not all run on evenly: F10 is 59 + 9 = 68, but F11 is 133 and not 69, so F11 needs
// a case of its own. The modifier picks another code for the same key, as Shift+F1 gives 84 in
// place of 59. The keypad row has neither KMOD_NUM nor text, unlike the keypad 8 among the typed
// characters, and so gives 72, the code of Up. The release of Insert repeats both its code and its
// modlock mark.
INSTANTIATE_TEST_SUITE_P(
    ExtendedKeys, KeyMapping,
    testing::Values(
        KeyCase{
            "F1, F10, F11 alone and with Shift, Ctrl, Alt (F12 is the window's)",
            {press(SDL_SCANCODE_F1, SDLK_F1), press(SDL_SCANCODE_F10, SDLK_F10),
             press(SDL_SCANCODE_F11, SDLK_F11), press(SDL_SCANCODE_F1, SDLK_F1, KMOD_LSHIFT),
             press(SDL_SCANCODE_F10, SDLK_F10, KMOD_LCTRL),
             press(SDL_SCANCODE_F11, SDLK_F11, KMOD_LALT)},
            {"press char=0 ext=59", "press char=0 ext=68", "press char=0 ext=133",
             "press char=0 ext=84 shift", "press char=0 ext=103 ctrl", "press char=0 ext=139 alt"}},
        KeyCase{"the cursor and editing keys",
                {press(SDL_SCANCODE_HOME, SDLK_HOME), press(SDL_SCANCODE_UP, SDLK_UP),
                 press(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP), press(SDL_SCANCODE_LEFT, SDLK_LEFT),
                 press(SDL_SCANCODE_RIGHT, SDLK_RIGHT), press(SDL_SCANCODE_END, SDLK_END),
                 press(SDL_SCANCODE_DOWN, SDLK_DOWN), press(SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN),
                 press(SDL_SCANCODE_DELETE, SDLK_DELETE)},
                {"press char=0 ext=71", "press char=0 ext=72", "press char=0 ext=73",
                 "press char=0 ext=75", "press char=0 ext=77", "press char=0 ext=79",
                 "press char=0 ext=80", "press char=0 ext=81", "press char=0 ext=83"}},
        KeyCase{
            "Ctrl with cursor keys: the standard ones, and none for Ctrl+Up",
            {press(SDL_SCANCODE_LEFT, SDLK_LEFT, KMOD_LCTRL),
             press(SDL_SCANCODE_PAGEUP, SDLK_PAGEUP, KMOD_LCTRL),
             press(SDL_SCANCODE_UP, SDLK_UP, KMOD_LCTRL)},
            {"press char=0 ext=115 ctrl", "press char=0 ext=132 ctrl", "press char=0 ext=0 ctrl"}},
        KeyCase{"Shift+Tab",
                {press(SDL_SCANCODE_TAB, SDLK_TAB, KMOD_LSHIFT)},
                {"press char=0 ext=15 shift"}},
        KeyCase{"keypad digits that type nothing are the cursor keys",
                {press(SDL_SCANCODE_KP_8, SDLK_KP_8), press(SDL_SCANCODE_KP_1, SDLK_KP_1),
                 press(SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD)},
                {"press char=0 ext=72", "press char=0 ext=79", "press char=0 ext=83"}},
        KeyCase{
            "Insert is a lock key with its extended code",
            {press(SDL_SCANCODE_INSERT, SDLK_INSERT), release(SDL_SCANCODE_INSERT, SDLK_INSERT)},
            {"press char=0 ext=82 modlock", "release char=0 ext=82 modlock"}}));

// These keys have no code, so the marks alone tell them apart. Num Lock gives numlock modlock, and
// Pause gives the same with ctrl added though no Ctrl is held. Ctrl+Pause and Ctrl+Scroll Lock
// give break without modlock, and the release of Ctrl+Pause has the mark as well. The left GUI key
// has no mark at all, but both its press and its release are still passed on.
INSTANTIATE_TEST_SUITE_P(
    BreakPauseAndLocks, KeyMapping,
    testing::Values(KeyCase{"Ctrl+Pause and Ctrl+Scroll Lock are Ctrl+Break, press and release",
                            {press(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL),
                             release(SDL_SCANCODE_PAUSE, SDLK_PAUSE, KMOD_LCTRL),
                             press(SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK, KMOD_RCTRL)},
                            {"press char=0 ext=0 ctrl break", "release char=0 ext=0 ctrl break",
                             "press char=0 ext=0 ctrl break"}},
                    KeyCase{"Pause alone is Ctrl+Num Lock",
                            {press(SDL_SCANCODE_PAUSE, SDLK_PAUSE)},
                            {"press char=0 ext=0 ctrl numlock modlock"}},
                    KeyCase{"modifiers and locks type nothing and are marked",
                            {press(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, KMOD_LSHIFT),
                             press(SDL_SCANCODE_RCTRL, SDLK_RCTRL, KMOD_RCTRL),
                             press(SDL_SCANCODE_LALT, SDLK_LALT, KMOD_LALT),
                             press(SDL_SCANCODE_CAPSLOCK, SDLK_CAPSLOCK),
                             press(SDL_SCANCODE_NUMLOCKCLEAR, SDLK_NUMLOCKCLEAR),
                             press(SDL_SCANCODE_SCROLLLOCK, SDLK_SCROLLLOCK)},
                            {"press char=0 ext=0 shift modlock", "press char=0 ext=0 ctrl modlock",
                             "press char=0 ext=0 alt modlock", "press char=0 ext=0 modlock",
                             "press char=0 ext=0 numlock modlock", "press char=0 ext=0 modlock"}},
                    KeyCase{"a key the PC set lacks is a press that types nothing",
                            {press(SDL_SCANCODE_LGUI, SDLK_LGUI),
                             release(SDL_SCANCODE_LGUI, SDLK_LGUI)},
                            {"press char=0 ext=0", "release char=0 ext=0"}}));

// A reserved key acts once, at its first press; its repeats, text and release give nothing. The
// Alt+P row puts in six events and gets two results, the second from the plain P that follows. In
// the last row the releases come without Alt and are still dropped, so what counts is how the key
// was pressed. That holds for one release only: the second release of P has no press before it and
// goes through as an ordinary one.
INSTANTIATE_TEST_SUITE_P(
    WindowCommands, KeyMapping,
    testing::Values(
        KeyCase{"Print Screen saves a screenshot once per press, and never reaches the keyboard",
                {press(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN),
                 key_event(SDL_KEYDOWN, SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, KMOD_NONE, 1),
                 release(SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN)},
                {"[screenshot]"}},
        KeyCase{"F12 and Ctrl+F12 are Print Screen's and Ctrl+Print Screen's; neither press "
                "nor release reaches the keyboard",
                {press(SDL_SCANCODE_F12, SDLK_F12), release(SDL_SCANCODE_F12, SDLK_F12),
                 press(SDL_SCANCODE_F12, SDLK_F12, KMOD_LCTRL),
                 key_event(SDL_KEYDOWN, SDL_SCANCODE_F12, SDLK_F12, KMOD_LCTRL, 1),
                 release(SDL_SCANCODE_F12, SDLK_F12)},
                {"[screenshot]", "[recording]"}},
        KeyCase{"Alt+Enter toggles full screen; its release is kept too",
                {press(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT),
                 release(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT),
                 press(SDL_SCANCODE_RETURN, SDLK_RETURN)},
                {"[fullscreen]", "press char=13 ext=0"}},
        KeyCase{
            "Alt+P shows or hides the view beside the picture; nothing of it reaches the "
            "keyboard, its text and release included, while P alone still types",
            {press(SDL_SCANCODE_P, SDLK_p, KMOD_LALT), text("p"),
             key_event(SDL_KEYDOWN, SDL_SCANCODE_P, SDLK_p, KMOD_LALT, 1),
             release(SDL_SCANCODE_P, SDLK_p, KMOD_LALT), press(SDL_SCANCODE_P, SDLK_p), text("p")},
            {"[side view]", "press char=112 ext=0"}},
        KeyCase{"Alt let go before P or Enter: their releases are still the window's",
                {press(SDL_SCANCODE_P, SDLK_p, KMOD_LALT), release(SDL_SCANCODE_P, SDLK_p),
                 press(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT),
                 release(SDL_SCANCODE_RETURN, SDLK_RETURN), release(SDL_SCANCODE_P, SDLK_p)},
                {"[side view]", "[fullscreen]", "release char=0 ext=0"}}));

// SDL can go on saying Alt is held after a fast burst lost its release; the
// X server's own press event then says it is not.
TEST(KeyMappingEvents, ReservedAltKeysNeedTheServersAltToo) {
  const std::vector<SDL_Event> events{press(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT),
                                      release(SDL_SCANCODE_RETURN, SDLK_RETURN, KMOD_LALT),
                                      press(SDL_SCANCODE_P, SDLK_p, KMOD_LALT), text("p"),
                                      release(SDL_SCANCODE_P, SDLK_p, KMOD_LALT)};
  // With the server agreeing that Alt is down, both presses are commands, and the text and the
  // releases disappear: five events give two results.
  EXPECT_EQ(mapped(events, true), (std::vector<std::string>{"[fullscreen]", "[side view]"}));
  // With the server denying Alt, neither command runs and the keys reach the PC with their
  // releases. The alt mark stays, because it still follows SDL's bits: Enter has no code and P has
  // 25. The text of P is dropped here too, so the five events give four.
  EXPECT_EQ(mapped(events, false),
            (std::vector<std::string>{"press char=0 ext=0 alt", "release char=0 ext=0 alt",
                                      "press char=0 ext=25 alt", "release char=0 ext=25 alt"}));
}

// Events of other types are passed over without an entry in the result, whether they come before
// the key or after it. The press and its text stand side by side, so they must still join into one
// event.
TEST(KeyMappingEvents, SkipsWindowAndMouseEvents) {
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  SDL_Event window{};
  window.type = SDL_WINDOWEVENT;
  EXPECT_EQ(mapped({motion, press(a_key, SDLK_a), text("a"), window}),
            (std::vector<std::string>{"press char=97 ext=0"}));
}

}  // namespace
}  // namespace vp
