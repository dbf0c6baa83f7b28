// The motion's section points: accurate between frames, and what the physics
// of the shaken pendulum says they must do.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "motion/amplitude_limit.h"
#include "motion/frame_motion.h"
#include "motion/motion_parameters.h"
#include "motion/poincare_section.h"
#include "motion/section_run.h"
#include "motion/start_values.h"
#include "real/real_arithmetic.h"
#include "sim/pendulum.h"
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

// A change between frames, as a sweep makes it after a point: to the run,
// and to the same motion replayed frame by frame.
struct ChangeCase {
  const char* name;
  void (*to_run)(SectionRun&);
  void (*to_motion)(Pendulum&);
  friend void PrintTo(const ChangeCase& change, std::ostream* out) { *out << change.name; }
};

// Frames of 2.5 time units against a drive period of pi make points in
// consecutive frames: the first is made by the second frame and the next
// by the third, which is the frame right after the change.
constexpr double long_frame_time_step = 0.625;

// The run's first points, changed after the first.
std::vector<SectionPoint> points_of_changed_run(const ChangeCase& change, std::size_t count) {
  SectionRun run(StartValues{}, long_frame_time_step);
  std::vector<SectionPoint> points{run.next_section_point()};
  change.to_run(run);
  while (points.size() < count) points.push_back(run.next_section_point());
  return points;
}

// The same from the motion's own frames, changed after the first point and
// then followed by a section that starts afresh from the changed motion, as
// a new run's does from its start.
std::vector<SectionPoint> points_of_changed_motion(const ChangeCase& change, std::size_t count) {
  StandaloneCheckPoints checks;
  Pendulum pendulum(3);
  pendulum.state(1) = start_angle;
  pendulum.state(2) = start_angular_velocity;
  pendulum.state(3) = start_drive_phase;
  pendulum.damping = start_damping;
  pendulum.drive_frequency = start_drive_frequency;
  pendulum.A = start_A;
  pendulum.time_step = long_frame_time_step;
  std::optional<PoincareSection> section(start_motion_parameters);
  section->follow(sample_of(pendulum));
  std::vector<SectionPoint> points;
  while (points.size() < count) {
    pendulum.A = amplitude_in_force(pendulum.A);
    take_steps(pendulum, start_steps_per_frame, checks.points());
    wrap_phase(pendulum, program_pi, checks.points());
    const std::optional<SectionPoint> point = section->follow(sample_of(pendulum));
    if (!point) continue;
    points.push_back(*point);
    if (points.size() == 1) {
      change.to_motion(pendulum);
      section.emplace(start_motion_parameters);
      section->follow(sample_of(pendulum));
    }
  }
  return points;
}

class ChangeBetweenFrames : public ::testing::TestWithParam<ChangeCase> {};

// A sweep gives each run its A, and a continued one its nudge, between
// frames. The point whose frame comes right after the change must be made
// from the changed motion alone, to the bit, not from the motion as it was
// at one end and as it is at the other.
TEST_P(ChangeBetweenFrames, ThePointAfterItIsTheChangedMotions) {
  const std::size_t count = 4;
  const std::vector<SectionPoint> run = points_of_changed_run(GetParam(), count);
  const std::vector<SectionPoint> motion = points_of_changed_motion(GetParam(), count);
  for (std::size_t i = 0; i < count; ++i) {
    EXPECT_EQ(testing::bits_of(run[i].theta), testing::bits_of(motion[i].theta)) << "point " << i;
    EXPECT_EQ(testing::bits_of(run[i].omega), testing::bits_of(motion[i].omega)) << "point " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangeBetweenFrames,
    ::testing::Values(ChangeCase{"ANewA", [](SectionRun& run) { run.set_A(0.5); },
                                 [](Pendulum& motion) { motion.A = 0.5; }},
                      // 0.25 is added to the angle exactly, whatever it is.
                      ChangeCase{"ANudgedAngle", [](SectionRun& run) { run.disturb_angle(0.25); },
                                 [](Pendulum& motion) {
                                   motion.state(1) = store(Extended{motion.state(1)} + 0.25);
                                 }}),
    [](const auto& test_case) { return std::string(test_case.param.name); });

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
