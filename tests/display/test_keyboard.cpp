/*
 * Feeds hand-made key events to a Keyboard and checks the two places an event can end up: the key
 * queue, read with take_key and poll_key, and the Requests flags, read with take and take_all.
 * Which one it is depends on the event and on the held state that a test sets in Requests, the
 * same object the platform was built on. No check point runs here, so the tests take raised
 * requests and switch the held state themselves. The later tests cover the queue's limits and
 * requests raised by a second thread.
 */
#include "display/keyboard.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string_view>
#include <thread>
#include <vector>

#include "testing/fake_host.h"
#include "testing/taken_count.h"

namespace vp {
namespace {

// The platform is built on a reference to requests, so requests must be declared first, and
// keyboard refers to the one inside that platform's display. Each test gets a new fixture, so no
// key or flag carries over from another test.
struct KeyboardTest : ::testing::Test {
  Requests requests;
  testing_support::FakeHost platform{requests};
  Keyboard& keyboard = platform.display().keyboard;
};

PcKeyEvent typed(char character) {
  return {.character = static_cast<std::uint8_t>(character)};
}
PcKeyEvent extended_key(std::uint8_t code) {
  return {.extended = code};
}
// Takes the event by value and returns the changed copy, so the helpers nest, as in
// with_alt(with_ctrl(break_key)), and the shared constants stay as they are.
PcKeyEvent released(PcKeyEvent event) {
  event.press = false;
  return event;
}
PcKeyEvent with_ctrl(PcKeyEvent event) {
  event.ctrl = true;
  return event;
}
PcKeyEvent with_alt(PcKeyEvent event) {
  event.alt = true;
  return event;
}

const PcKeyEvent break_key{.is_break = true};
const PcKeyEvent num_lock{.is_num_lock = true, .is_modifier_or_lock = true};
const PcKeyEvent shift{.shift = true, .is_modifier_or_lock = true};
const PcKeyEvent ctrl{.ctrl = true, .is_modifier_or_lock = true};
const PcKeyEvent caps_lock{.is_modifier_or_lock = true};
// Insert counts as a modifier or lock key and yet has an extended code. This is why it is queued
// in both states but, unlike F1, does not resume a held run.
const PcKeyEvent insert{.extended = 82, .is_modifier_or_lock = true};

// The requests as take_all returns them, one bit mask for all flags, so that a row also fails when
// an extra flag was raised.
constexpr std::uint8_t no_request = 0;
constexpr auto brk = static_cast<std::uint8_t>(Request::brk);
constexpr auto pause = static_cast<std::uint8_t>(Request::pause);

// One event and its whole effect: held is the pause state set beforehand, raised the exact mask of
// requests, and queued the key left waiting, where an empty KeyString means none.
struct TableRow {
  std::string_view what;
  bool held;
  PcKeyEvent event;
  std::uint8_t raised;
  KeyString queued;
};

// Pause is a toggle: Ctrl+Num Lock raises it in a running program, and a key raises the same flag
// in a held one. Ctrl+Break therefore gives brk while running but pause while held, where it only
// resumes.
TEST_F(KeyboardTest, AppliesTheRequestTableForTheLastSwitchedPauseState) {
  const TableRow table[] = {
      {"running: Ctrl+Break breaks", false, with_ctrl(break_key), brk, {}},
      {"running: Ctrl+Alt+Break is nothing", false, with_alt(with_ctrl(break_key)), no_request, {}},
      {"running: Ctrl+Break released", false, released(with_ctrl(break_key)), no_request, {}},
      {"running: Ctrl+Num Lock pauses", false, with_ctrl(num_lock), pause, {}},
      {"running: Ctrl+Alt+Num Lock is nothing",
       false,
       with_alt(with_ctrl(num_lock)),
       no_request,
       {}},
      {"running: Num Lock alone", false, num_lock, no_request, {}},
      {"running: a key is queued", false, typed('a'), no_request, KeyString::character('a')},
      {"running: a release is no key", false, released(typed('a')), no_request, {}},
      {"running: Shift alone is no key", false, shift, no_request, {}},
      {"running: Insert is queued", false, insert, no_request, KeyString::extended(82)},
      {"held: Ctrl+Break resumes", true, with_ctrl(break_key), pause, {}},
      {"held: Ctrl+Alt+Break resumes", true, with_alt(with_ctrl(break_key)), pause, {}},
      {"held: Ctrl+Num Lock is consumed", true, with_ctrl(num_lock), no_request, {}},
      {"held: a key resumes and is consumed", true, typed('a'), pause, {}},
      {"held: a release resumes", true, released(typed('a')), pause, {}},
      {"held: F1 resumes", true, extended_key(59), pause, {}},
      {"held: Ctrl-C resumes", true, with_ctrl(typed('\x03')), pause, {}},
      {"held: Shift stays held", true, shift, no_request, {}},
      {"held: Ctrl stays held", true, ctrl, no_request, {}},
      {"held: Ctrl released stays held", true, released(ctrl), no_request, {}},
      {"held: Num Lock alone stays held", true, num_lock, no_request, {}},
      {"held: Caps Lock stays held", true, caps_lock, no_request, {}},
      {"held: Insert stays held and is queued", true, insert, no_request, KeyString::extended(82)},
  };
  for (const TableRow& row : table) {
    requests.set_held(row.held);
    keyboard.deliver(row.event);
    // Taking the flags and the key also empties both, so the next row starts clean although all
    // rows share one keyboard. The has_keys check below then shows that no second key was queued.
    EXPECT_EQ(requests.take_all(), row.raised) << row.what;
    EXPECT_EQ(keyboard.take_key(), row.queued) << row.what;
    EXPECT_FALSE(keyboard.has_keys()) << row.what;
  }
}

TEST_F(KeyboardTest, KeysWaitingStayQueuedThroughAPause) {
  keyboard.deliver(typed('a'));
  requests.set_held(true);
  keyboard.deliver(typed('b'));  // resumes, consumed
  // The pause request raised by b is still pending, since nothing took it; the run resumes here
  // only because the test says so. The a typed before the pause then comes out first, and nothing
  // follows it.
  requests.set_held(false);
  EXPECT_EQ(keyboard.take_key(), KeyString("a"));
  EXPECT_EQ(keyboard.take_key(), KeyString());
}

// What a host may wait on: a held run leaves its keys waiting, so only a
// request is something to take then.
TEST_F(KeyboardTest, KeysWaitingAreNothingToTakeForAHeldRun) {
  EXPECT_FALSE(keyboard.something_to_take(KeyboardLook::key_wait));
  keyboard.deliver(typed('a'));
  // Asking does not take the key: the same a answers all three looks and is still queued when the
  // held look below says there is nothing to take.
  for (const KeyboardLook look :
       {KeyboardLook::frame_poll, KeyboardLook::key_wait, KeyboardLook::prompt_wait}) {
    EXPECT_TRUE(keyboard.something_to_take(look)) << static_cast<int>(look);
  }
  EXPECT_FALSE(keyboard.something_to_take(KeyboardLook::held));
  requests.raise(Request::pause);
  EXPECT_TRUE(keyboard.something_to_take(KeyboardLook::held));
}

TEST_F(KeyboardTest, PollKeyLooksOnceAndHandsOutKeysInTheOrderTyped) {
  keyboard.deliver(typed('x'));
  keyboard.deliver(typed('y'));
  EXPECT_EQ(keyboard.poll_key(), KeyString("x"));
  EXPECT_EQ(keyboard.poll_key(KeyboardLook::key_wait), KeyString("y"));
  EXPECT_EQ(keyboard.poll_key(), KeyString(""));
  // One look for each poll, the third included, which found the queue empty. A poll without an
  // argument looks as frame_poll.
  EXPECT_EQ(platform.looks, (std::vector{KeyboardLook::frame_poll, KeyboardLook::key_wait,
                                         KeyboardLook::frame_poll}));

  // A key that arrives during the look is what that very poll returns.
  platform.on_look = [this](KeyboardLook) { keyboard.deliver(typed('k')); };
  // The queue was empty before this poll, so k can only come back if poll_key looks at the
  // platform first and takes from the queue afterwards.
  EXPECT_EQ(keyboard.poll_key(), KeyString("k"));
}

TEST_F(KeyboardTest, TurnsKeysIntoOneCharacterOrCodeZeroAndAnExtendedCode) {
  struct Translation {
    std::string_view what;
    PcKeyEvent event;
    KeyString key;
  };
  const Translation translations[] = {
      {"a", typed('a'), KeyString::character('a')},
      {"Shift+a", PcKeyEvent{.character = 'A', .shift = true}, KeyString::character('A')},
      {"Ctrl-C", with_ctrl(typed('\x03')), KeyString::character(3)},
      {"Enter", typed('\r'), KeyString::character(13)},
      {"Esc", typed('\x1b'), KeyString::character(27)},
      {"F1", extended_key(59), KeyString::extended(59)},
      {"F10", extended_key(68), KeyString::extended(68)},
      {"F11", extended_key(133), KeyString::extended(133)},
      {"cursor up", extended_key(72), KeyString::extended(72)},
      {"Delete", extended_key(83), KeyString::extended(83)},
      {"Shift-Tab", extended_key(15), KeyString::extended(15)},
      {"Alt-A", with_alt(extended_key(30)), KeyString::extended(30)},
      {"Ctrl+2", with_ctrl(extended_key(3)), KeyString::extended(3)},
  };
  for (const Translation& t : translations) {
    keyboard.deliver(t.event);
    EXPECT_EQ(keyboard.poll_key(), t.key) << t.what;
  }
  EXPECT_NE(KeyString("A"), KeyString("a"));
  const KeyString f1 = KeyString::extended(59);
  // An extended key is a string of two codes, 0 and then the key's code, so F1 is 0, 59. It must
  // therefore differ from the empty string and from one-character strings.
  EXPECT_EQ(f1.length(), 2u);
  EXPECT_EQ(f1.code(0), 0);
  EXPECT_EQ(f1.code(1), 59);
  for (const std::string_view other : {"", "a", "b", "h", "k", "c", "e"}) {
    EXPECT_NE(f1, KeyString(other)) << other;
  }
}

// Codes 28, 141 and 14 must vanish without taking a place in the queue, so c is the first key out.
// F11 with code 133, in the test above, is kept, so a high code alone is no reason to drop a key.
TEST_F(KeyboardTest, DropsExtendedCodesOnlyEnhancedKeyboardsReport) {
  keyboard.deliver(with_alt(extended_key(28)));    // Alt+Enter
  keyboard.deliver(with_ctrl(extended_key(141)));  // Ctrl+Up
  keyboard.deliver(with_alt(extended_key(14)));    // Alt+Backspace
  keyboard.deliver(typed('c'));
  EXPECT_TRUE(keyboard.has_keys());
  EXPECT_EQ(keyboard.poll_key(), KeyString("c"));
  keyboard.deliver(extended_key(141));
  EXPECT_EQ(keyboard.poll_key(), KeyString());
  EXPECT_FALSE(keyboard.has_keys());
}

TEST_F(KeyboardTest, AFullQueueDropsTheNewestKeyAndKeepsTheOrder) {
  // Start part-way round the ring, so that the full queue wraps.
  for (int i = 0; i < 100; ++i) keyboard.deliver(typed('.'));
  for (int i = 0; i < 100; ++i) keyboard.take_key();

  // Runs from '!' to 'z' and starts again after 90 keys: key 89 is 'z' and key 90 is '!'. The '~'
  // typed into the full queue is not among them, so it would show up if it had replaced a waiting
  // key.
  auto character_of = [](std::size_t i) { return static_cast<char>('!' + i % 90); };
  for (std::size_t i = 0; i < Keyboard::queue_capacity; ++i)
    keyboard.deliver(typed(character_of(i)));
  keyboard.deliver(typed('~'));
  for (std::size_t i = 0; i < Keyboard::queue_capacity; ++i) {
    ASSERT_EQ(keyboard.take_key(), KeyString::character(static_cast<std::uint8_t>(character_of(i))))
        << "key " << i;
  }
  EXPECT_EQ(keyboard.take_key(), KeyString());
}

TEST_F(KeyboardTest, DiscardKeysEmptiesTheQueue) {
  keyboard.deliver(typed('a'));
  keyboard.deliver(extended_key(59));
  keyboard.discard_keys();
  EXPECT_FALSE(keyboard.has_keys());
  EXPECT_EQ(keyboard.take_key(), KeyString());
  // A key typed after the discard must come out as usual, which shows that the queue was emptied
  // and not left unusable.
  keyboard.deliver(typed('b'));
  EXPECT_EQ(keyboard.take_key(), KeyString("b"));
}

// A signal handler or another thread raises requests while the program's
// thread passes check points and keeps using the key queue.
TEST_F(KeyboardTest, RequestsRaisedFromAnotherThreadAreTakenExactlyOnce) {
  constexpr int raises = 20'000;
  testing_support::TakenCount taken;
  // The raiser waits until its request has been counted before it raises the next. Without that,
  // two raises of one flag could merge before a take, and the totals below would fall short.
  std::jthread raiser([&] {
    for (int i = 0; i < raises; ++i) {
      requests.raise(i % 2 == 0 ? Request::pause : Request::brk);
      taken.wait_past(i);
    }
  });

  int pauses = 0, breaks = 0, keys_typed = 0, keys_taken = 0;
  while (taken.value() < raises) {
    // The run is never held in this test, so each q is queued and comes straight back out. The
    // queue belongs to this thread alone; the raiser touches only the request flags and the count.
    keyboard.deliver(typed('q'));
    ++keys_typed;
    if (keyboard.take_key() == KeyString("q")) ++keys_taken;
    // The check point's fast path; yielding, so that a raiser which shares
    // this core gets it.
    if (!requests.any_pending()) {
      std::this_thread::yield();
      continue;
    }
    const bool paused = requests.take(Request::pause);
    const bool broke = requests.take(Request::brk);
    pauses += paused ? 1 : 0;
    breaks += broke ? 1 : 0;
    // One count per pass is enough, because at most one request is outstanding. Taking request 0,
    // a pause, makes the count 1, which lets the raiser go on to request 1, a brk.
    if (paused || broke) taken.add_one();
  }
  raiser.join();
  EXPECT_EQ(pauses, raises / 2);
  EXPECT_EQ(breaks, raises / 2);
  EXPECT_FALSE(requests.any_pending());
  EXPECT_EQ(keys_taken, keys_typed);

  // Flags, not counts: raised twice before a check point, taken once.
  requests.raise(Request::brk);
  requests.raise(Request::brk);
  EXPECT_TRUE(requests.take(Request::brk));
  EXPECT_FALSE(requests.take(Request::brk));
}

}  // namespace
}  // namespace vp
