// The view beside the picture, as the program writes it out. The golden
// pictures are the program's own output, checked by eye when they were made;
// regenerate one only knowingly, by running the script of its case (see
// golden_script below) with the program and copying the phaseshot here.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/files/atomic_file.h"
#include "host/headless/headless_host.h"
#include "host/script/key_script.h"
#include "motion/motion_parameters.h"
#include "program/session.h"
#include "testing/program_run.h"
#include "views/phase_panel.h"

namespace vp {
namespace {

struct GoldenCase {
  const char* name;
  std::string keys;  // typed from the first frame on, one line of the script a frame
  const char* golden;
};

// The keys from frame 1 on, then the panel as it stands after frame 1000.
std::string golden_script(const std::string& keys) {
  const int frames_typed = static_cast<int>(std::count(keys.begin(), keys.end(), '\n')) / 2;
  return "key x y\nwait 2\n" + keys + "wait " + std::to_string(1000 - frames_typed) +
         "\nphaseshot panel.png\n";
}

class PhaseViewGolden : public ::testing::TestWithParam<GoldenCase> {};

TEST_P(PhaseViewGolden, MatchesThePictureToThePixel) {
  const GoldenCase& golden = GetParam();
  const testing::HeadlessRun run = testing::run_headless(golden_script(golden.keys));
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  const testing::Screenshot shot = run.screenshot("panel.png");
  const testing::Screenshot expected =
      testing::read_screenshot(std::string(VP_TEST_DATA) + "/" + golden.golden);
  ASSERT_EQ(shot.width, 640u);
  ASSERT_EQ(shot.height, 350u);
  EXPECT_EQ(shot.palette, expected.palette);
  EXPECT_TRUE(shot.indices == expected.indices) << "the panel differs from " << golden.golden;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PhaseViewGolden,
    ::testing::Values(GoldenCase{"DefaultRun", "", "phase_panel_default_run.png"},
                      GoldenCase{"EightyPressesOfA", testing::keys_per_frame("a", 80),
                                 "phase_panel_80_presses_of_a.png"}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

struct MotionCase {
  const char* name;
  const char* options;
  int frames;
};

class VelocityAxis : public ::testing::TestWithParam<MotionCase> {};

// The velocity axis widens to fit whatever the motion does, slow or fast: the
// dot farthest from the zero line lies in the outer half of the plot, and
// none is lost beyond its frame (rows 21 to 253, zero at 137).
TEST_P(VelocityAxis, FitsTheMotion) {
  const MotionCase& motion = GetParam();
  const testing::HeadlessRun run = testing::run_program(
      std::string("--headless script.txt ") + motion.options,
      "key x y\nwait 2\nwait " + std::to_string(motion.frames) + "\nphaseshot panel.png\n");
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  const testing::Screenshot shot = run.screenshot("panel.png");
  constexpr int zero_row = 137, half_height = 116;
  int farthest = 0;
  for (int y = zero_row - half_height; y <= zero_row + half_height; ++y) {
    for (int x = 41; x <= 630; ++x) {
      const std::uint8_t colour = shot.at(x, y);
      const bool dot = colour == white || colour == light_cyan || colour == cyan ||
                       colour == yellow || colour == light_red ||
                       (colour == dark_grey && y != zero_row);
      if (dot) farthest = std::max(farthest, std::abs(y - zero_row));
    }
  }
  EXPECT_GT(farthest, half_height / 2);
  EXPECT_LE(farthest, half_height);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, VelocityAxis,
    ::testing::Values(MotionCase{"SwingAtTheStartAmplitude", "", 6000},
                      MotionCase{"Rotation", "--amplitude 0.5", 3000},
                      MotionCase{"UpsideDown", "--drive-frequency 20 --amplitude 0.1 --angle 3",
                                 2000},
                      MotionCase{"FastTurns", "--velocity 30 --damping 0 --amplitude 0", 300}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

// The program's view follows the motion it was started with: its phaseshot
// is what a panel given the chosen values makes of the same run, and not
// what one assuming the program's own drive period makes of it. Undamped
// and undriven, the swing is a closed orbit that the section at drive
// frequency 5 samples at many places.
TEST(PhasePanel, TheProgramsSectionFollowsTheChosenDrivePeriod) {
  const StartValues start{.angle = 1, .damping = 0, .drive_frequency = 5, .A = 0};
  const std::string script = "key x y\nwait 2\nwait 1500\nphaseshot panel.png\n";
  const testing::HeadlessRun run = testing::run_program(
      "--headless script.txt --angle 1 --damping 0 --drive-frequency 5 --amplitude 0", script);
  ASSERT_EQ(run.exit_status, 0) << run.errors;
  const auto pixels_after = [&](const MotionParameters& parameters) {
    std::istringstream keys("key x y\nwait 2\nwait 1500\nclose\n");
    std::ostringstream transcript;
    Requests requests;
    auto panel = std::make_unique<PhasePanel>(parameters);
    Recorders recorders(std::cerr, {}, SavedFileNotice::none);
    HeadlessHost host(parse_key_script(keys, "keys", why_target_is_unwritable), transcript,
                      requests, *panel, recorders);
    Session(host, start).run();
    auto pixels = std::make_unique<FrameBuffer>();
    panel->draw(*pixels);
    return std::vector<std::uint8_t>(pixels->pixels().begin(), pixels->pixels().end());
  };
  const std::vector<std::uint8_t> shot = run.screenshot("panel.png").indices;
  EXPECT_TRUE(shot == pixels_after(motion_parameters_of(start)));
  EXPECT_FALSE(shot == pixels_after(start_motion_parameters));
}

FrameReport report_at(std::int64_t frame, double tau, double theta, bool cleared = false) {
  FrameReport report;
  report.frame = frame;
  report.tau = tau;
  report.theta = theta;
  report.omega = -theta;
  report.A = 0.25;
  report.time_step = 0.003;
  report.cleared = cleared;
  return report;
}

// c leaves a panel that shows only what came after it, as if the run had
// started there: no old dots, no section points, no list.
TEST(PhasePanel, ClearingLeavesOnlyTheClearedFrame) {
  auto followed = std::make_unique<PhasePanel>(start_motion_parameters);
  for (int frame = 1; frame <= 1500; ++frame) {
    const double tau = std::fmod(frame * 0.012, 3.14159265358979);
    followed->follow(report_at(frame, tau, std::sin(frame * 0.01)));
  }
  const FrameReport cleared = report_at(1501, 2.3, 0.5, true);  // no wrap in this frame
  followed->follow(cleared);
  auto fresh = std::make_unique<PhasePanel>(start_motion_parameters);
  fresh->follow(cleared);

  auto followed_pixels = std::make_unique<FrameBuffer>();
  auto fresh_pixels = std::make_unique<FrameBuffer>();
  followed->draw(*followed_pixels);
  fresh->draw(*fresh_pixels);
  EXPECT_TRUE(std::equal(followed_pixels->pixels().begin(), followed_pixels->pixels().end(),
                         fresh_pixels->pixels().begin()));
}

}  // namespace
}  // namespace vp
