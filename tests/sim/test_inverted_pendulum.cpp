// The upside-down pendulum: a pivot shaken fast enough holds the bob above
// it. For a fast drive the averaged motion feels an extra potential
// (A W sin theta)^2 / 4 beside the gravity's -cos theta, and the inverted
// position becomes a minimum when A^2 W^2 / 2 > 1 (in the model's units:
// unit length, unit gravity). At W = 20 that is A > 0.0707.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "real/real_arithmetic.h"
#include "testing/sim_fixtures.h"

namespace vp {
namespace {

using testing::Checks;
using testing::reference_frame;
using testing::start_pendulum;

constexpr double pi = std::numbers::pi;
// Standing is shown over the long run; the fall is over within a few
// thousand frames, and 20,000 leave the swing that follows it no trace.
constexpr int frames_standing = 100'000;
constexpr int frames_falling = 20'000;

struct AngleRange {
  double lowest = INFINITY, highest = -INFINITY;
  double last_angle = 0, last_velocity = 0;
};

// The program's start at drive frequency 20 from the angle 3.0 (just off the
// top), followed for the frames asked, after as many presses of k (each
// halves the time step) as asked.
AngleRange angle_over_the_run(double A, int frames, int presses_of_k) {
  Checks checks;
  Pendulum pendulum = start_pendulum();
  pendulum.drive_frequency = 20;
  pendulum.A = A;
  pendulum.state(1) = 3.0;
  for (int press = 0; press < presses_of_k; ++press) {
    pendulum.time_step = store(checked_divide(pendulum.time_step, 2));
  }
  AngleRange range;
  for (int frame = 0; frame < frames; ++frame) {
    reference_frame(pendulum, checks.points);
    range.lowest = std::fmin(range.lowest, pendulum.state(1));
    range.highest = std::fmax(range.highest, pendulum.state(1));
  }
  range.last_angle = pendulum.state(1);
  range.last_velocity = pendulum.state(2);
  return range;
}

class InvertedPendulum : public ::testing::TestWithParam<int> {};

// A^2 W^2 / 2 = 2: the bob stays up, its fast shiver and slow sway within a
// few tenths of a radian of the top, and ends at rest there.
TEST_P(InvertedPendulum, StandsAtAmplitudePointOne) {
  const AngleRange range = angle_over_the_run(0.1, frames_standing, GetParam());
  EXPECT_GT(range.lowest, pi - 0.3);
  EXPECT_LT(range.highest, pi + 0.3);
  EXPECT_NEAR(range.last_angle, pi, 0.01);
}

// A^2 W^2 / 2 = 0.5: the top is unstable; the bob falls and comes to rest
// hanging down, a whole number of turns from where it started.
TEST_P(InvertedPendulum, FallsAtAmplitudePointZeroFive) {
  const AngleRange range = angle_over_the_run(0.05, frames_falling, GetParam());
  EXPECT_LT(range.lowest, pi / 2);
  EXPECT_NEAR(std::remainder(range.last_angle, 2 * pi), 0, 1e-9);
  EXPECT_NEAR(range.last_velocity, 0, 1e-9);
}

// With the time step halved the integration must tell the same story, or
// 0.003 would be too coarse for a drive ten times the program's.
INSTANTIATE_TEST_SUITE_P(TimeStep, InvertedPendulum, ::testing::Values(0, 1),
                         [](const ::testing::TestParamInfo<int>& presses) {
                           return presses.param == 0 ? std::string("AsStarted")
                                                     : std::string("AfterOnePressOfK");
                         });

}  // namespace
}  // namespace vp
