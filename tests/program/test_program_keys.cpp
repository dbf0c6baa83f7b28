// The animation's keys, run through the real program on the headless host.
// Frame n of the animation polls the keyboard at tick n + 2 (ticks 1 and 2 are
// the title's and the panel's key waits), so a dump at tick n + 2 shows the
// readout frame n - 1 ended with and the picture of frame n.
#include <gtest/gtest.h>

#include "display/frame_buffer.h"
#include "testing/program_run.h"

namespace vp::testing {
namespace {

constexpr const char* start = "key x y\nwait 2\n";  // frame 1 polls at the next line

// The readout's cells from column 6; the strip of black cells is as wide as
// the longest text written there so far, the light-blue surround follows.
std::string readout(const TextDump& dump, int cells) {
  return dump.text(3, 6, cells);
}

TEST(AmplitudeKeys, EightyPressesOfAReachTheClampAndBGoesBelowIt) {
  const HeadlessRun run =
      run_headless(std::string(start) + keys_per_frame("a", 80) +
                   "textdump clamp.txt\nwait 1\ntextdump clamped.txt\nkey b\nwait 1\n"
                   "textdump below.txt\nclose\n");
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  // Frame 81's clamp wrote ".55      " over frame 80's " .5541788 ".
  EXPECT_EQ(readout(run.textdump("clamp.txt"), 11), ".55       " + std::string(1, shaded));
  // Frame 81 ends with " .55 ", the rest of the strip blank.
  EXPECT_EQ(readout(run.textdump("clamped.txt"), 10), " .55      ");
  EXPECT_EQ(readout(run.textdump("below.txt"), 10), " .5445545 ");
}

TEST(AmplitudeKeys, NinetyThreePressesOfBShowTheExponentFormAndAWipesItsTail) {
  const HeadlessRun run =
      run_headless(std::string(start) + keys_per_frame("b", 93) +
                   "textdump exponent.txt\nkey a\nwait 1\ntextdump plain.txt\nclose\n");
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  const TextDump exponent = run.textdump("exponent.txt");
  EXPECT_EQ(readout(exponent, 14), " 9.909511E-02 ");
  EXPECT_EQ(exponent.colour(3, 6, 14), ".EEEEEEEEEEEE.");
  // No stale "-02" in columns 16 to 18.
  const TextDump plain = run.textdump("plain.txt");
  EXPECT_EQ(readout(plain, 14), " .1000861     ");
  EXPECT_EQ(plain.colour(3, 16, 4), "....");
}

TEST(ClearKey, ErasesThePictureAndTheReadoutWhichTheSameFrameRewrites) {
  const HeadlessRun run = run_headless(std::string(start) +
                                       "wait 20\nscreenshot before.png\nkey c\nwait 1\n"
                                       "screenshot after.png\ntextdump after.txt\nclose\n");
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  auto painted = [](const Screenshot& shot) {
    int count = 0;
    for (int y = 17; y <= 330; ++y)
      for (int x = 180; x <= 595; ++x) count += shot.at(x, y) != 0;
    return count;
  };
  const Screenshot before = run.screenshot("before.png");
  const Screenshot after = run.screenshot("after.png");
  // One frame's pendulum: the rod (about 104 pixels), the pivot's 27, the bob's 5.
  EXPECT_LE(painted(after), 140);
  EXPECT_GT(painted(before), painted(after) + 20);
  EXPECT_EQ(readout(run.textdump("after.txt"), 12), " .25       " + std::string(1, shaded));
  EXPECT_EQ(after.at(179, 16), yellow);
  EXPECT_EQ(after.at(0, 0), light_blue);
}

TEST(OtherKeys, CapitalsFunctionKeysAndCtrlCDoNothingInTheAnimation) {
  const std::string tail = "wait 10\nscreenshot end.png\nclose\n";
  const HeadlessRun quiet = run_headless(std::string(start) + "wait 4\n" + tail);
  const HeadlessRun pressed =
      run_headless(std::string(start) +
                   "key A\nwait 1\nkey B\nwait 1\nkey F1\nwait 1\nkey Ctrl+c\nwait 1\n" + tail);
  ASSERT_EQ(quiet.exit_status, 0) << quiet.errors;
  ASSERT_EQ(pressed.exit_status, 0) << pressed.errors;
  EXPECT_EQ(pressed.screenshot("end.png").indices, quiet.screenshot("end.png").indices);
}

// The pixel columns the bob's yellow dots cover inside the picture.
int bob_path_width(const Screenshot& shot) {
  int left = 640, right = -1;
  for (int y = 17; y <= 330; ++y)
    for (int x = 180; x <= 595; ++x)
      if (shot.at(x, y) == yellow) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
  return right - left;
}

// The downward rest is unstable above the parametric-resonance threshold
// (A = 0.2 for this damping and drive) and stable below it: the swing grows
// at A = 0.25 and dies out at A = 0.25 / 1.01^30.
struct SwingCase {
  int presses_of_b;
  bool grows;
};

class Swing : public ::testing::TestWithParam<SwingCase> {};

TEST_P(Swing, FromTheFirstFramesToFrame4000) {
  const SwingCase swing = GetParam();
  const int pressing = swing.presses_of_b;
  std::string script = std::string(start) + keys_per_frame("b", pressing);
  script += "wait " + std::to_string(500 - pressing) + "\nscreenshot early.png\n";
  script += "wait 3000\nkey c\nwait 501\nscreenshot late.png\nclose\n";
  const HeadlessRun run = run_headless(script);
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  const int early = bob_path_width(run.screenshot("early.png"));
  const int late = bob_path_width(run.screenshot("late.png"));
  if (swing.grows) {
    EXPECT_GT(late, 2 * early) << early << " -> " << late;
  } else {
    EXPECT_LT(2 * late, early) << early << " -> " << late;
  }
}

INSTANTIATE_TEST_SUITE_P(AroundTheThreshold, Swing,
                         ::testing::Values(SwingCase{0, true}, SwingCase{30, false}));

}  // namespace
}  // namespace vp::testing
