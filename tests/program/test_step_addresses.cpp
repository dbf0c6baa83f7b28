// The addresses that failure reports print: named by each step's ordinal, so
// that the same step reports the same address whatever the source looks like.
#include <gtest/gtest.h>

#include <string>

#include "base/run_error.h"
#include "program/session.h"
#include "testing/fake_host.h"
#include "testing/program_run.h"

namespace vp {
namespace {

TEST(StepAddresses, ADivergingRunFailsInTheRateFunctionsSecondStep) {
  std::string script = "key x y\nwait 2\n";
  for (int press = 0; press < 12; ++press) script += "key h\nwait 1\n";
  const testing::HeadlessRun run = testing::run_headless(script + "wait 40\nkey q\n");
  EXPECT_EQ(run.exit_status, 1) << run.errors;
  EXPECT_EQ(run.transcript,
            "\nIllegal function call in line 6 of module 2207Z318 at address 1C4E:0A04\n\n"
            "Hit any key to return to system\n");
}

// A failure while the second closing screen waits for its key is reported at
// that wait's step: row 6 of the screen's region, after its five lines.
TEST(StepAddresses, AFailureAtAClosingScreensKeyWaitNamesThatWait) {
  Requests requests;
  testing_support::FakeHost host(requests);
  Keyboard& keyboard = host.display().keyboard;
  int key_waits = 0;
  host.on_look = [&](KeyboardLook look) {
    if (look == KeyboardLook::frame_poll) keyboard.deliver({.press = true, .character = 'e'});
    if (look != KeyboardLook::key_wait) return;
    // The title, the panel, closing screen 1, then closing screen 2.
    if (++key_waits == 4) run_error(ErrorCode::overflow);
    keyboard.deliver({.press = true, .character = 'q'});
  };
  EXPECT_EQ(Session(host).run(), 1);
  EXPECT_EQ(host.console, "\nOverflow in line 6 of module 2207Z318 at address 1C4E:1560\n");
}

}  // namespace
}  // namespace vp
