// Check points and endings in-process, with a scripted platform standing in
// for the host.
#include "app/run_control.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>

#include "app/program.h"

namespace vp {
namespace {

// Keeps what is written to it and answers from its fields. Everything runs on one thread, so
// on_look is where a test types keys or raises requests while the code under test is waiting.
struct ScriptedPlatform final : Platform {
  bool mode_available = true;
  bool interactive = false;
  bool restored = false;
  int held_looks = 0;
  std::string text_screen, console;
  std::function<void(KeyboardLook)> on_look;

  bool provides_graphics_mode() override { return mode_available; }
  void clear_text_screen() override { text_screen.clear(); }
  void write_text_screen(std::string_view text) override { text_screen += text; }
  void echo_console(std::string_view text) override { console += text; }
  void look_at_keyboard(KeyboardLook look) override {
    // Counted before on_look runs, so a callback that finds held_looks == 3 is acting within the
    // third held look.
    if (look == KeyboardLook::held) ++held_looks;
    if (on_look) on_look(look);
  }
  void pause_briefly() override {}
  bool console_is_interactive() override { return interactive; }
  void restore_start_mode() override { restored = true; }
};

constexpr CodeRegion test_region{0x0200};

PcKeyEvent press(std::uint8_t character) {
  return {.press = true, .character = character};
}
PcKeyEvent ctrl_break(bool is_press) {
  return {.press = is_press, .ctrl = true, .is_break = true};
}

class CheckPointRequests : public ::testing::Test {
 protected:
  CheckPointRequests() {
    // In graphics mode an ending writes to the console and restores the start mode; the start-up
    // tests below, which never set it, find their text on the text screen instead.
    checks.install(run);
    display->graphics.set_graphics_mode();
  }

  // The exit status of the ending one check point performs, or -1 when it returns.
  int check_point() {
    // An ending leaves the check point as a thrown RunEnded, so -1 means that the run would go on.
    try {
      checks.check_point(test_region.step());
      return -1;
    } catch (const RunEnded& ended) {
      return ended.exit_status;
    }
  }

  // Each member is built from ones above it, so this order must be kept.
  ScriptedPlatform platform;
  Requests requests;
  std::unique_ptr<Display> display = std::make_unique<Display>(platform, requests);
  CheckPoints checks{requests};
  RunControl run{*display, platform, checks};
};

// The pending break ends the run before the pause has waited for a key, hence no held look at all.
TEST_F(CheckPointRequests, PauseIsTakenBeforeBreakSoBothTogetherEnd) {
  requests.raise(Request::pause);
  requests.raise(Request::brk);
  EXPECT_EQ(check_point(), 0);
  EXPECT_EQ(platform.held_looks, 0);
  EXPECT_EQ(platform.console, "*Break*");
  EXPECT_TRUE(platform.restored);
}

// The Ctrl+Break typed at the third look is spent on ending the hold: the check point returns -1
// and prints nothing. The next one arrives with the run no longer held, and so ends it.
TEST_F(CheckPointRequests, ABreakWhileHeldResumesAndTheNextBreakEnds) {
  requests.raise(Request::pause);
  platform.on_look = [&](KeyboardLook) {
    if (platform.held_looks == 3) {
      display->keyboard.deliver(ctrl_break(true));
      display->keyboard.deliver(ctrl_break(false));
    }
  };
  EXPECT_EQ(check_point(), -1);
  EXPECT_EQ(platform.held_looks, 3);
  EXPECT_FALSE(requests.held());
  EXPECT_EQ(platform.console, "");

  platform.on_look = nullptr;
  display->keyboard.deliver(ctrl_break(true));
  EXPECT_EQ(check_point(), 0);
  EXPECT_EQ(platform.console, "*Break*");
}

// The key is used up by the hold: one look is enough, and the program never gets to read the 'a'.
TEST_F(CheckPointRequests, AKeyResumesAHeldRunWithoutReachingTheQueue) {
  requests.raise(Request::pause);
  platform.on_look = [&](KeyboardLook) { display->keyboard.deliver(press('a')); };
  EXPECT_EQ(check_point(), -1);
  EXPECT_EQ(platform.held_looks, 1);
  EXPECT_FALSE(display->keyboard.has_keys());
}

TEST_F(CheckPointRequests, RequestsAreFlagsSoTwoBreaksEndOnce) {
  display->keyboard.deliver(press('z'));
  requests.raise(Request::brk);
  requests.raise(Request::brk);
  EXPECT_EQ(check_point(), 0);
  // The first ending took the request, however often it was raised, so this check point finds
  // nothing pending.
  EXPECT_EQ(check_point(), -1);
  EXPECT_FALSE(display->keyboard.has_keys());  // keys typed before the break are gone
}

// Two looks prove both rules: had the early 'a' counted, the prompt would have needed no look, and
// had the break counted, it would have ended after one. Only the 'q' of the second look answers
// it.
TEST_F(CheckPointRequests, ThePromptDiscardsEarlyKeysAndIgnoresBreak) {
  platform.interactive = true;
  int prompt_looks = 0;
  platform.on_look = [&](KeyboardLook look) {
    ASSERT_EQ(look, KeyboardLook::prompt_wait);
    if (++prompt_looks == 1) display->keyboard.deliver(ctrl_break(true));
    if (prompt_looks == 2) display->keyboard.deliver(press('q'));
  };
  display->keyboard.deliver(press('a'));  // typed before the prompt: discarded
  requests.raise(Request::brk);
  EXPECT_EQ(check_point(), 0);
  EXPECT_EQ(prompt_looks, 2);
  EXPECT_EQ(platform.console, "*Break*\nHit any key to return to system\n");
}

// The callback raises quit at the first look, once in a hold and once at the prompt. The held run
// ends with status 0 and without "*Break*", as no break was asked for.
TEST_F(CheckPointRequests, QuitEndsAtOnceEvenWhileHeldOrAtThePrompt) {
  requests.raise(Request::pause);
  platform.on_look = [&](KeyboardLook) { requests.raise(Request::quit); };
  EXPECT_EQ(check_point(), 0);
  EXPECT_EQ(platform.console, "");

  platform.interactive = true;
  requests.raise(Request::brk);
  EXPECT_EQ(check_point(), 0);
  // No newline after the prompt, unlike when a key answers it: quit ended the wait first.
  EXPECT_EQ(platform.console, "*Break*\nHit any key to return to system");
}

TEST_F(CheckPointRequests, AFailureReportNamesTheStepAndEndsWithStatusOne) {
  constexpr CodeRegion numbered{0x0300, 6};
  checks.check_point(numbered.step());
  try {
    run.report_failure(ErrorCode::division_by_zero);
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.exit_status, 1);
  }
  const std::regex report(
      "\nDivision by zero in line 6 of module 2207Z318 at address 1C4E:[0-9A-F]{4}\n");
  // regex_match must cover the whole console text, so any further output fails the test as well.
  EXPECT_TRUE(std::regex_match(platform.console, report)) << platform.console;
}

TEST(StartUp, AScreenWithoutTheModeReportsInTextModeWithoutALineNumber) {
  ScriptedPlatform platform;
  platform.mode_available = false;
  platform.interactive = true;
  // Must be gone afterwards: the report has to match the whole text screen, so a leftover would
  // fail it.
  platform.text_screen = "what the terminal showed";
  Requests requests;
  auto display = std::make_unique<Display>(platform, requests);
  platform.on_look = [&](KeyboardLook) { display->keyboard.deliver(press('q')); };
  const int status = run_program(*display, platform);
  EXPECT_EQ(status, 1);
  // Graphics mode was never entered, so there is no start mode to go back to.
  EXPECT_FALSE(platform.restored);
  // The start-up cleared the text screen; the report and the prompt follow on it.
  const std::regex report(
      "\nIllegal function call in module 2207Z318 at address 1C4E:[0-9A-F]{4}\n\n"
      "Hit any key to return to system\n");
  EXPECT_TRUE(std::regex_match(platform.text_screen, report)) << platform.text_screen;
}

TEST(StartUp, OutOfMemoryIsReportedWithoutLocationOrPrompt) {
  ScriptedPlatform platform;
  // Interactive, so that the missing prompt is due to the kind of report and not to the lack of a
  // console.
  platform.interactive = true;
  Requests requests;
  auto display = std::make_unique<Display>(platform, requests);
  CheckPoints checks(requests);
  RunControl run(*display, platform, checks);
  try {
    run.report_out_of_memory();
  } catch (const RunEnded& ended) {
    EXPECT_EQ(ended.exit_status, 1);
  }
  EXPECT_EQ(platform.text_screen, "\nOut of memory\n");
  EXPECT_FALSE(platform.restored);
}

}  // namespace
}  // namespace vp
