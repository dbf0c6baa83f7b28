/*
 * Checks compute_rates, which turns the angle, velocity and drive phase of a stage into their
 * rates of change. Each test starts from start_pendulum, puts a stage in with set_stage, calls
 * compute_rates and reads rate(1) to rate(3). Results that must be exact are compared by bits, the
 * others by printed digits or a tolerance. Further tests cover the terms a pendulum keeps between
 * calls, and the check points that report which step was running when a call failed.
 */
#include "sim/pendulum.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "real/real_arithmetic.h"
#include "testing/sim_fixtures.h"

namespace vp {
namespace {

using testing::bits_of;
using testing::Checks;
using testing::SiteRecorder;
using testing::start_pendulum;

// %.10g drops trailing zeros, so a rate that agrees with -0.2 to ten digits prints as plain
// "-0.2".
std::string ten_digits(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

struct Stage {
  double angle, velocity, phase;
};

// Fills stage_state, the input of compute_rates, and leaves state alone. The indices start at 1.
void set_stage(Pendulum& pendulum, Stage stage) {
  pendulum.stage_state(1) = stage.angle;
  pendulum.stage_state(2) = stage.velocity;
  pendulum.stage_state(3) = stage.phase;
}

// The velocities include -0.0 and -1e-300, which a copy by way of arithmetic could change and a
// comparison of bits would catch.
const Stage sample_stages[] = {
    {0.1, 0, 0}, {-2.5, 3.75, 1.25}, {1e6, -1e-300, 777.125}, {0, 0, 0}, {3, -0.0, -40},
};

TEST(ComputeRates, GivesTheVelocityAndAPhaseRateOfExactlyOne) {
  Checks checks;
  Pendulum pendulum = start_pendulum();
  for (const Stage& stage : sample_stages) {
    set_stage(pendulum, stage);
    compute_rates(pendulum, checks.points);
    EXPECT_EQ(bits_of(pendulum.rate(1)), bits_of(stage.velocity));
    EXPECT_EQ(bits_of(pendulum.rate(3)), bits_of(1.0));
  }
}

TEST(ComputeRates, AngularAccelerationAtTheStartHasTheExpectedValue) {
  // -0.4*0 - (1 + 4*0.25*cos 0) * sin 0.1 = -2 sin 0.1
  Checks checks;
  Pendulum pendulum = start_pendulum();
  set_stage(pendulum, {0.1, 0, 0});
  compute_rates(pendulum, checks.points);
  EXPECT_EQ(ten_digits(pendulum.rate(2)), "-0.1996668333");
  // Half a drive cycle on, the pivot falls at 1 g and only the damping is left.
  set_stage(pendulum, {0.1, 0.5, std::numbers::pi / 2});
  compute_rates(pendulum, checks.points);
  EXPECT_EQ(ten_digits(pendulum.rate(2)), "-0.2");
}

TEST(ComputeRates, TheInvertedPositionIsAnEquilibrium) {
  Checks checks;
  Pendulum pendulum = start_pendulum();
  for (const double phase : {0.0, 0.4, 2.0, 100.0}) {
    set_stage(pendulum, {std::numbers::pi, 0, phase});
    compute_rates(pendulum, checks.points);
    EXPECT_EQ(pendulum.rate(1), 0.0);
    // Only the rounding of sin(pi), 1.2e-16, times at most 1 + 4A remains.
    EXPECT_LE(std::fabs(pendulum.rate(2)), 2 * 1.3e-16) << phase;
  }
}

TEST(ComputeRates, OneDrivePeriodOnThePhaseChangesOnlyTheRounding) {
  // The program's wrap: phase - (2 * pi) / drive_frequency, with its decimal pi.
  const double pi = 3.14159265358979;
  Checks checks;
  Pendulum pendulum = start_pendulum();
  for (const Stage& stage : sample_stages) {
    // Leaves out the phase 777.125, where neighbouring doubles are 1.1e-13 apart and the rounding
    // of the sum is on the scale of the tolerance.
    if (std::fabs(stage.phase) > 100) continue;
    set_stage(pendulum, stage);
    compute_rates(pendulum, checks.points);
    const double unwrapped = pendulum.rate(2);
    // At the starting drive frequency of 2 the period equals the decimal pi. It is formed in
    // Extended and rounded once by store, as is the wrapped phase below.
    const double period = store(checked_divide(2 * Extended{pi}, pendulum.drive_frequency));
    set_stage(pendulum, {stage.angle, stage.velocity, store(stage.phase + Extended{period})});
    compute_rates(pendulum, checks.points);
    EXPECT_NEAR(pendulum.rate(2), unwrapped, 1e-13) << stage.phase;
  }
}

// The rates keep terms from one call to the next (sim/pendulum.h): after a
// change of what those are formed from, a pendulum that has taken rates
// before gives the bits of one that never has.
TEST(ComputeRates, AfterAChangeOfAmplitudeFrequencyOrPhaseEqualThoseOfAFreshPendulum) {
  struct Change {
    const char* name;
    void (*apply)(Pendulum&);
  };
  // The last entry changes none of the three quantities in the test's name, so it covers the case
  // where kept terms still hold.
  const Change changes[] = {
      {"A", [](Pendulum& p) { p.A = 0.3; }},
      {"drive frequency", [](Pendulum& p) { p.drive_frequency = 3; }},
      {"phase", [](Pendulum& p) { p.stage_state(3) = 1.25; }},
      {"angle only", [](Pendulum& p) { p.stage_state(1) = 0.75; }},
  };
  for (const Change& change : changes) {
    Checks checks;
    Pendulum used = start_pendulum(), fresh = start_pendulum();
    set_stage(used, {-2.5, 3.75, 0.5});
    // Gives used its kept terms, formed from the values before the change; fresh has taken no
    // rates yet.
    compute_rates(used, checks.points);
    for (Pendulum* pendulum : {&used, &fresh}) {
      // Both get the same stage again before the change, so their history is the one thing that
      // differs between them.
      set_stage(*pendulum, {-2.5, 3.75, 0.5});
      change.apply(*pendulum);
      compute_rates(*pendulum, checks.points);
    }
    EXPECT_EQ(bits_of(used.rate(2)), bits_of(fresh.rate(2))) << change.name;
  }
}

TEST(ComputeRates, ASineBeyondTwoToTheThirtyOneFailsAtTheStepOfTheAcceleration) {
  Checks checks;
  Pendulum pendulum = start_pendulum();
  set_stage(pendulum, {std::nextafter(0x1p31, 1e300), 5, 0});
  // A marker value: had the failing step stored anything, the 7 would be gone.
  pendulum.rate(2) = 7;
  EXPECT_EQ(testing::error_of([&] { compute_rates(pendulum, checks.points); }),
            ErrorCode::illegal_function_call);
  EXPECT_EQ(pendulum.rate(1), 5.0);  // the step before it ran
  EXPECT_EQ(pendulum.rate(2), 7.0);  // the failing one stored nothing
  const StepSite site = checks.points.last_site();
  EXPECT_EQ(site.numbered_line, 6);
  EXPECT_GE(site.offset, rates_region.first_offset);
}

TEST(ComputeRates, PassesADistinctCheckPointBeforeEachOfItsThreeAssignments) {
  Checks checks;
  // Declared before the first call, so that the check points of both calls are recorded.
  SiteRecorder recorder(checks);
  Pendulum pendulum = start_pendulum();
  compute_rates(pendulum, checks.points);
  compute_rates(pendulum, checks.points);
  // Two calls of three assignments each. ASSERT stops here on a wrong count, because the loop
  // below indexes up to element 5.
  ASSERT_EQ(recorder.sites.size(), 6u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(recorder.sites[i], recorder.sites[i + 3]) << "the same step, the same address";
    EXPECT_EQ(recorder.sites[i].numbered_line, 6);
  }
  EXPECT_NE(recorder.sites[0], recorder.sites[1]);
  EXPECT_NE(recorder.sites[1], recorder.sites[2]);
  EXPECT_NE(recorder.sites[0], recorder.sites[2]);
}

}  // namespace
}  // namespace vp
