/*
 * Checks rk4_step, which advances the angle, velocity and drive phase by one time step, calling
 * compute_rates for each of its four stages. Short runs are compared with worked values or exact
 * bits; long runs check that the swing decays, that a large time step stays bounded, and that a
 * larger one ends in an error. The last tests record the check points passed in a step, both to
 * pin their number and order and to stop between two assignments. Sites are told apart by the code
 * regions of compute_rates and rk4_step.
 */
#include "sim/rk4.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "real/real_arithmetic.h"
#include "testing/sim_fixtures.h"

namespace vp {
namespace {

using testing::bits_of;
using testing::Checks;
using testing::error_of;
using testing::reference_frame;
using testing::SiteRecorder;
using testing::start_pendulum;

// The worked values are known to eleven decimal places.
std::string eleven_decimals(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.11f", value);
  return text;
}

// As text, the three values compare at the accuracy to which the worked ones are known, and a
// failure prints them readably.
std::vector<std::string> state_text(const Pendulum& pendulum) {
  return {eleven_decimals(pendulum.state(1)), eleven_decimals(pendulum.state(2)),
          eleven_decimals(pendulum.state(3))};
}

// A rough check on the figures: the starting acceleration is about -0.19967, and over 0.003 that
// gives a velocity near -0.000599.
TEST(Rk4Step, FromTheStartGivesTheWorkedValues) {
  Checks checks;
  Pendulum pendulum = start_pendulum();
  rk4_step(pendulum, checks.points);
  EXPECT_EQ(state_text(pendulum),
            (std::vector<std::string>{"0.09999910186", "-0.00059863766", "0.00300000000"}));
  // Starts at 2 because one step is already done, so the second set of values is the state after
  // four steps, at phase 4 * 0.003 = 0.012.
  for (int step = 2; step <= 4; ++step) rk4_step(pendulum, checks.points);
  EXPECT_EQ(state_text(pendulum),
            (std::vector<std::string>{"0.09998564765", "-0.00239003177", "0.01200000000"}));
}

TEST(Rk4Step, WithAZeroTimeStepLeavesTheStateUnchanged) {
  Checks checks;
  Pendulum pendulum = start_pendulum();
  pendulum.time_step = 0;
  pendulum.state(2) = -0.7;
  pendulum.state(3) = 2.5;
  // Holds the starting angle 0.1 and the two values set above. The array counts from 0 and state
  // from 1, hence the i - 1 below.
  const std::uint64_t before[] = {bits_of(0.1), bits_of(-0.7), bits_of(2.5)};
  for (int step = 0; step < 10; ++step) rk4_step(pendulum, checks.points);
  for (std::int16_t i = 1; i <= 3; ++i) EXPECT_EQ(bits_of(pendulum.state(i)), before[i - 1]) << i;
}

// The phase rate is exactly 1, so the weighted sum of the stages must add exactly one time step.
// Rounding any intermediate phase to double would show up in the last bit for some of these pairs.
TEST(Rk4Step, AdvancesTheDrivePhaseByTheTimeStepRoundedOnce) {
  const double time_steps[] = {0.003, 0.003 / 1024, 12.288, 1.0 / 3, 1e-300};
  // The pairs include 1234.5678 with a step of 1e-300, where the sum must give the phase back
  // unchanged, and a phase of 1e-310, itself subnormal.
  const double phases[] = {0.0, 0.1, 3.14159265358979, 1234.5678, 1e-310};
  Checks checks;
  for (const double time_step : time_steps) {
    for (const double phase : phases) {
      Pendulum pendulum = start_pendulum();
      pendulum.time_step = time_step;
      pendulum.state(3) = phase;
      rk4_step(pendulum, checks.points);
      const double expected = store(Extended{phase} + time_step);
      EXPECT_EQ(bits_of(pendulum.state(3)), bits_of(expected)) << time_step << " " << phase;
      EXPECT_EQ(bits_of(pendulum.stage_state(3)), bits_of(expected)) << "the fourth stage's input";
    }
  }
}

TEST(Rk4Step, WithoutDriveTheSwingDecaysTowardsTheVertical) {
  Checks checks;
  Pendulum pendulum = start_pendulum();
  // With no drive amplitude, gravity and damping are all that act.
  pendulum.A = 0;
  pendulum.time_step = 0.012;
  // Every turning point (velocity changing sign) swings less far than the one before.
  std::vector<double> turning_angles;
  double previous_velocity = pendulum.state(2);
  for (int step = 0; step < 4000; ++step) {
    rk4_step(pendulum, checks.points);
    // Zero counts as not negative, so the first step, from rest into a negative velocity, records
    // the starting angle of about 0.1 as the first turning point.
    if ((previous_velocity < 0) != (pendulum.state(2) < 0)) {
      turning_angles.push_back(std::fabs(pendulum.state(1)));
    }
    previous_velocity = pendulum.state(2);
  }
  ASSERT_GE(turning_angles.size(), 10u);
  for (std::size_t i = 1; i < turning_angles.size(); ++i) {
    EXPECT_LT(turning_angles[i], turning_angles[i - 1]) << i;
  }
  // 4000 steps of 0.012 cover 48 time units, and a damping of 0.4 shrinks the swing as exp(-0.2
  // t). That leaves 0.1 * exp(-9.6), about 6.8e-6, with half as much again allowed.
  EXPECT_LT(std::fabs(pendulum.state(1)), 0.1 * std::exp(-0.2 * 48) * 1.5);
}

TEST(Rk4Step, TwelveDoublingsOfTheTimeStepDivergeUntilASineFailsInComputeRates) {
  Checks checks;
  Pendulum pendulum = start_pendulum();
  // Twelve doublings make the step 0.003 * 4096 = 12.288; ldexp changes just the exponent, so no
  // rounding enters.
  pendulum.time_step = std::ldexp(0.003, 12);
  // Declared outside the lambda so that the number of completed frames survives the exception.
  int frames = 0;
  const auto error = error_of([&] {
    for (; frames < 50; ++frames) reference_frame(pendulum, checks.points);
  });
  EXPECT_EQ(error, ErrorCode::illegal_function_call);
  EXPECT_LE(frames, 10);
  const StepSite site = checks.points.last_site();
  EXPECT_EQ(site.numbered_line, 6);
  // The two bounds place the failure inside compute_rates, whose region lies below that of
  // rk4_step.
  EXPECT_GE(site.offset, rates_region.first_offset);
  EXPECT_LT(site.offset, rk4_region.first_offset);
}

TEST(Rk4Step, ElevenDoublingsStayStableForThousandsOfFrames) {
  Checks checks;
  Pendulum pendulum = start_pendulum();
  // One doubling fewer than in the test above: 0.003 * 2048 = 6.144.
  pendulum.time_step = std::ldexp(0.003, 11);
  // The pendulum may tumble over the top, so the angle wanders; what stays
  // bounded is the speed, which a diverging integration multiplies each step.
  double fastest = 0;
  const auto error = error_of([&] {
    for (int frame = 0; frame < 3000; ++frame) {
      reference_frame(pendulum, checks.points);
      fastest = std::fmax(fastest, std::fabs(pendulum.state(2)));
    }
  });
  EXPECT_EQ(error, std::nullopt);
  EXPECT_LT(fastest, 100.0);
}

// The range is half open: the first offset of the next region no longer belongs to this one, so
// next must be the region that follows.
bool in_region(StepSite site, CodeRegion region, CodeRegion next) {
  return site.numbered_line == 6 && site.offset >= region.first_offset &&
         site.offset < next.first_offset;
}

TEST(Rk4Step, PassesACheckPointBeforeEveryLoopCallAndPassOfTheFinalSum) {
  Checks checks;
  SiteRecorder recorder(checks);
  Pendulum pendulum = start_pendulum();
  rk4_step(pendulum, checks.points);
  // Four phases of (loop, rates with 3 assignments, loop), then the final loop
  // with one before it and one in each of its 3 passes.
  ASSERT_EQ(recorder.sites.size(), 4 * (1 + 1 + 3 + 1) + 1 + 3u);
  std::size_t rates_sites = 0;
  for (const StepSite site : recorder.sites) {
    if (in_region(site, rates_region, rk4_region))
      ++rates_sites;
    else
      EXPECT_GE(site.offset, rk4_region.first_offset);
    EXPECT_EQ(site.numbered_line, 6);
  }
  // Four stages with three assignments each.
  EXPECT_EQ(rates_sites, 12u);
  // A copy, so that clearing the recorder for the second step leaves it intact.
  const std::vector<StepSite> first_step = recorder.sites;
  recorder.sites.clear();
  rk4_step(pendulum, checks.points);
  EXPECT_EQ(recorder.sites, first_step) << "the same steps report the same addresses";
}

TEST(Rk4Step, AStopBetweenPassesOfTheFinalSumLeavesTheLaterComponentsUntouched) {
  Checks checks;
  // The stages pass 24 check points, the final loop the 25th, and its passes the 26th to 28th.
  // Stopping at the 27th falls after the first component is stored and before the second.
  SiteRecorder recorder(checks, 4 * 6 + 1 + 2);  // at the second pass's check point
  Pendulum pendulum = start_pendulum();
  EXPECT_THROW(rk4_step(pendulum, checks.points), SiteRecorder::Stopped);
  // The angle already has its full value after one step, while velocity and phase still hold their
  // starting zeros, so the stages themselves write nothing to state.
  EXPECT_EQ(eleven_decimals(pendulum.state(1)), "0.09999910186");
  EXPECT_EQ(pendulum.state(2), 0.0);
  EXPECT_EQ(pendulum.state(3), 0.0);
}

}  // namespace
}  // namespace vp
