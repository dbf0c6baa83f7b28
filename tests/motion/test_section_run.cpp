// The motion's section points: accurate between frames, and what the physics
// of the shaken pendulum says they must do.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "motion/amplitude_limit.h"
#include "motion/motion_parameters.h"
#include "motion/section_run.h"
#include "motion/start_values.h"
#include "real/real_arithmetic.h"
#include "testing/real_fixtures.h"
#include "views/angle_axis.h"

namespace vp {
namespace {

std::vector<SectionPoint> section_points(
    double A, double time_step, int settle, std::size_t count,
    const MotionParameters& parameters = start_motion_parameters) {
  SectionRun run(
      StartValues{
          .damping = parameters.damping, .drive_frequency = parameters.drive_frequency, .A = A},
      time_step);
  for (int i = 0; i < settle; ++i) run.next_section_point();
  std::vector<SectionPoint> points;
  for (std::size_t i = 0; i < count; ++i) points.push_back(run.next_section_point());
  return points;
}

// b pressed n times from the start, as the program divides.
double A_after_presses_of_b(int presses) {
  double A = start_A;
  for (int i = 0; i < presses; ++i) A = store(checked_divide(A, 1.01));
  return A;
}

struct ParametersCase {
  const char* name;
  MotionParameters parameters;
};

class SectionAccuracy : public ::testing::TestWithParam<ParametersCase> {};

// The crossing lies between frames 12 ms apart; with a time step a hundred
// times finer the frames are too close for the curve to matter, so the two
// runs agree only if the interpolation is right: its period and its rates
// are those of the motion's own damping and drive frequency.
TEST_P(SectionAccuracy, PointsAgreeWithAHundredTimesFinerTimeStep) {
  const MotionParameters& parameters = GetParam().parameters;
  const std::size_t count = 6;
  const std::vector<SectionPoint> coarse =
      section_points(start_A, start_time_step, 0, count, parameters);
  const std::vector<SectionPoint> fine =
      section_points(start_A, start_time_step / 100, 0, count, parameters);
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_NEAR(coarse[i].theta, fine[i].theta, 1e-6) << "period " << i + 1;
    EXPECT_NEAR(coarse[i].omega, fine[i].omega, 1e-6) << "period " << i + 1;
  }
}

INSTANTIATE_TEST_SUITE_P(Motions, SectionAccuracy,
                         ::testing::Values(ParametersCase{"TheProgramsOwn",
                                                          start_motion_parameters},
                                           ParametersCase{"LessDampingAFasterDrive", {0.2, 3}}),
                         [](const auto& test_case) { return std::string(test_case.param.name); });

// Its frames are the program's: an A above the limit runs as the limit does.
TEST(SectionRun, AnAAboveTheLimitRunsAsTheLimit) {
  const std::vector<SectionPoint> above =
      section_points(0.9, start_time_step, 0, 3, start_motion_parameters);
  const std::vector<SectionPoint> limit =
      section_points(clamped_amplitude, start_time_step, 0, 3, start_motion_parameters);
  for (std::size_t i = 0; i < above.size(); ++i) {
    EXPECT_EQ(testing::bits_of(above[i].theta), testing::bits_of(limit[i].theta)) << i;
    EXPECT_EQ(testing::bits_of(above[i].omega), testing::bits_of(limit[i].omega)) << i;
  }
}

// Thirty presses of b put A below the threshold: the rest position is stable
// again and the swing dies away.
TEST(SectionRun, BelowTheThresholdThePointsConvergeToRest) {
  for (const SectionPoint& point :
       section_points(A_after_presses_of_b(30), start_time_step, 300, 2)) {
    EXPECT_NEAR(point.theta, 0, 1e-6);
    EXPECT_NEAR(point.omega, 0, 1e-6);
  }
}

// The swing at half the drive frequency: two points that swap sides each period.
TEST(SectionRun, AtTheStartAmplitudeTwoPointsAlternate) {
  const std::vector<SectionPoint> points = section_points(start_A, start_time_step, 300, 4);
  const double side = points[0].theta > 0 ? 1 : -1;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const double expected_side = i % 2 == 0 ? side : -side;
    EXPECT_NEAR(wrapped_angle(points[i].theta), expected_side * 1.035, 0.001) << i;
    EXPECT_NEAR(points[i].omega, -expected_side * 0.736, 0.001) << i;
    if (i >= 2) {
      EXPECT_NEAR(wrapped_angle(points[i].theta), wrapped_angle(points[i - 2].theta), 1e-6) << i;
      EXPECT_NEAR(points[i].omega, points[i - 2].omega, 1e-6) << i;
    }
  }
}

// A rotation that repeats every drive period: one point, whole turns apart.
TEST(SectionRun, AtHalfAUnitOnePointRepeats) {
  const std::vector<SectionPoint> points = section_points(0.5, start_time_step, 300, 3);
  for (std::size_t i = 1; i < points.size(); ++i) {
    EXPECT_NEAR(wrapped_angle(points[i].theta), wrapped_angle(points[0].theta), 1e-6) << i;
    EXPECT_NEAR(points[i].omega, points[0].omega, 1e-6) << i;
    EXPECT_GT(std::fabs(points[i].theta - points[0].theta), 6) << "turns, not a standstill";
  }
}

}  // namespace
}  // namespace vp
