// Check points and endings in-process, with a scripted platform standing in
// for the host.
#include "program/run_control.h"

#include <gtest/gtest.h>

#include <functional>
#include <regex>

#include "program/session.h"
#include "testing/fake_host.h"

namespace vp {
namespace {

using testing_support::FakeHost;

// Drives the run control in-process: a test raises requests or delivers key events, calls a check
// point or a report, then compares the exit status and the text left on the scripted host. Test
// and host share one Requests object, so what either raises is seen at the next check point.
// Whatever has to happen during a wait is done in on_look, which the host calls with the kind of
// look being made at the keyboard. The second fixture leaves the graphics mode unset, and its
// reports are read from text_screen instead of console.
constexpr CodeRegion test_region{0x0200, 1};

PcKeyEvent press(std::uint8_t character) {
  return {.press = true, .character = character};
}
PcKeyEvent ctrl_break(bool is_press) {
  return {.press = is_press, .ctrl = true, .is_break = true};
}

class CheckPointRequests : public ::testing::Test {
 protected:
  CheckPointRequests() { display.graphics.set_graphics_mode(); }

  // The exit status of the ending one check point performs, or -1 when it returns.
  int check_point() {
    // An ending arrives as a thrown RunEnded, so -1 cannot be confused with the statuses 0 and 1
    // that the tests expect.
    try {
      checks.check_point(test_region.step(1));
      return -1;
    } catch (const RunEnded& ended) {
      return ended.exit_status;
    }
  }

  // The order of these members matters: each one is built from, or refers into, those above it.
  Requests requests;
  FakeHost platform{requests};
  Display& display = platform.display();
  RunControl run{display, platform};
  CheckPoints& checks = run.checks();
};

TEST_F(CheckPointRequests, PauseIsTakenBeforeBreakSoBothTogetherEnd) {
  requests.raise(Request::pause);
  requests.raise(Request::brk);
  EXPECT_EQ(check_point(), 0);
  // No held look at all: the pause was requested, but the run never waited for a key.
  EXPECT_EQ(platform.looks_of(KeyboardLook::held), 0);
  EXPECT_EQ(platform.console, "*Break*");
  EXPECT_TRUE(platform.restored);
}

TEST_F(CheckPointRequests, ABreakWhileHeldResumesAndTheNextBreakEnds) {
  requests.raise(Request::pause);
  platform.on_look = [&](KeyboardLook) {
    // The first two looks deliver nothing, so the hold has to keep looking; the third brings the
    // break's press and release.
    if (platform.looks_of(KeyboardLook::held) == 3) {
      display.keyboard.deliver(ctrl_break(true));
      display.keyboard.deliver(ctrl_break(false));
    }
  };
  EXPECT_EQ(check_point(), -1);
  EXPECT_EQ(platform.looks_of(KeyboardLook::held), 3);
  EXPECT_FALSE(requests.held());
  EXPECT_EQ(platform.console, "");

  // The count of held looks stays at 3, so the callback would deliver another break at any further
  // look.
  platform.on_look = nullptr;
  display.keyboard.deliver(ctrl_break(true));
  EXPECT_EQ(check_point(), 0);
  EXPECT_EQ(platform.console, "*Break*");
}

TEST_F(CheckPointRequests, AKeyResumesAHeldRunWithoutReachingTheQueue) {
  requests.raise(Request::pause);
  platform.on_look = [&](KeyboardLook) { display.keyboard.deliver(press('a')); };
  EXPECT_EQ(check_point(), -1);
  EXPECT_EQ(platform.looks_of(KeyboardLook::held), 1);
  EXPECT_FALSE(display.keyboard.has_keys());
}

TEST_F(CheckPointRequests, RequestsAreFlagsSoTwoBreaksEndOnce) {
  display.keyboard.deliver(press('z'));
  requests.raise(Request::brk);
  requests.raise(Request::brk);
  EXPECT_EQ(check_point(), 0);
  // Both raises merged into one pending request, which the first ending used up.
  EXPECT_EQ(check_point(), -1);
  EXPECT_FALSE(display.keyboard.has_keys());  // keys typed before the break are gone
}

TEST_F(CheckPointRequests, ThePromptDiscardsEarlyKeysAndIgnoresBreakAndPause) {
  platform.interactive = true;
  int prompt_looks = 0;
  platform.on_look = [&](KeyboardLook look) {
    // A failed ASSERT leaves only this callback, not the test around it.
    ASSERT_EQ(look, KeyboardLook::prompt_wait);
    if (++prompt_looks == 1) {
      display.keyboard.deliver(ctrl_break(true));
      display.keyboard.deliver(pause_combination());
    }
    if (prompt_looks == 2) {
      // Taken for nothing: a request left pending would keep the host from
      // idling until the key.
      EXPECT_FALSE(requests.any_pending());
      display.keyboard.deliver(press('q'));
    }
  };
  // Typed before the prompt, and in its moment before anyone could read it:
  // discarded.
  display.keyboard.deliver(press('a'));
  platform.on_pause = [&] { display.keyboard.deliver(press('b')); };
  requests.raise(Request::brk);
  EXPECT_EQ(check_point(), 0);
  // Had an early key been accepted, or the break ended the prompt, the count would stop short of
  // 2.
  EXPECT_EQ(prompt_looks, 2);
  EXPECT_EQ(platform.console, "*Break*\nHit any key to return to system\n");
}

TEST_F(CheckPointRequests, QuitEndsAtOnceEvenWhileHeldOrAtThePrompt) {
  requests.raise(Request::pause);
  platform.on_look = [&](KeyboardLook) { requests.raise(Request::quit); };
  EXPECT_EQ(check_point(), 0);
  EXPECT_EQ(platform.console, "");

  // The callback is still in place, so quit now arrives at the prompt's look.
  platform.interactive = true;
  requests.raise(Request::brk);
  EXPECT_EQ(check_point(), 0);
  // No newline follows the prompt here, unlike when a key answers it.
  EXPECT_EQ(platform.console, "*Break*\nHit any key to return to system");
}

TEST_F(CheckPointRequests, AFailureReportNamesTheStepAndEndsWithStatusOne) {
  constexpr CodeRegion numbered{0x0300, 1, 6};
  // With nothing pending this returns, and its step supplies the line that the report names: the
  // region's 6.
  checks.check_point(numbered.step(1));
  EXPECT_EQ(run.report_failure(ErrorCode::division_by_zero), 1);
  // The whole console text must match, so a prompt after the report would fail too; only the
  // address's last four digits are left open.
  const std::regex report(
      "\nDivision by zero in line 6 of module 2207Z318 at address 1C4E:[0-9A-F]{4}\n");
  EXPECT_TRUE(std::regex_match(platform.console, report)) << platform.console;
}

// Start-up failures on a host whose user is there to read the report.
class StartUp : public ::testing::Test {
 protected:
  StartUp() { platform.interactive = true; }

  Requests requests;
  FakeHost platform{requests};
};

TEST_F(StartUp, AScreenWithoutTheModeReportsInTextModeWithoutALineNumber) {
  platform.graphics_available = false;
  platform.text_screen = "what the terminal showed";
  // Answers the prompt, which appears because the fixture makes the host interactive.
  platform.on_look = [&](KeyboardLook) { platform.display().keyboard.deliver(press('q')); };
  const int status = Session(platform).run();
  EXPECT_EQ(status, 1);
  EXPECT_FALSE(platform.restored);
  // The start-up cleared the text screen; the report and the prompt follow on it.
  const std::regex report(
      "\nIllegal function call in module 2207Z318 at address 1C4E:[0-9A-F]{4}\n\n"
      "Hit any key to return to system\n");
  EXPECT_TRUE(std::regex_match(platform.text_screen, report)) << platform.text_screen;
}

TEST_F(StartUp, OutOfMemoryIsReportedWithoutLocationOrPrompt) {
  RunControl run(platform.display(), platform);
  EXPECT_EQ(run.report_out_of_memory(), 1);
  EXPECT_EQ(platform.text_screen, "\nOut of memory\n");
  EXPECT_FALSE(platform.restored);
}

}  // namespace
}  // namespace vp
