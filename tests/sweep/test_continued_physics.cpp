// The continued sweep against the pendulum's physics: rest loses its
// stability at A = 0.2017, whatever the sweep's settings, and the real
// hysteresis is the rotation that falling A keeps where rising A is chaotic.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "sweep/bifurcation_sweep.h"

namespace vp {
namespace {

constexpr double threshold = 0.2017;

bool away_from_rest(const SweepColumn& column) {
  for (const double angle : column.angles) {
    if (std::fabs(angle) > 0.01) return true;
  }
  return false;
}

// Distinct angles to a thousandth of a radian: a swing shows two, a turn a
// period one (away from zero), chaos a new one nearly every period.
std::size_t distinct_angles(const SweepColumn& column) {
  std::set<long> seen;
  for (const double angle : column.angles) seen.insert(std::lround(angle * 1000));
  return seen.size();
}

// The A of the rising branch's first column away from rest. The sweep is
// stopped there: the rest of it would only cost time.
std::optional<double> first_rising_column_away_from_rest(const SweepSettings& settings) {
  Requests requests;
  std::optional<double> first;
  try {
    continued_sweep(settings, requests, [&](const SweepColumn& column) {
      if (!column.downward && away_from_rest(column) && !first) {
        first = column.A;
        requests.raise(Request::quit);
      }
    });
  } catch (const SweepStopped&) {
  }
  return first;
}

struct ThresholdCase {
  std::int32_t columns;
  std::int32_t settle_periods;
};

class ContinuedSweep : public ::testing::TestWithParam<ThresholdCase> {};

// Just above the threshold a disturbance grows only slowly, so the first
// column to show the swing lies a little beyond it, more so for sparse
// columns and short settling; but never far, as it once was (0.37 to 0.44,
// or never) when the inherited disturbance had decayed to nothing.
TEST_P(ContinuedSweep, RisingALeavesRestNearTheThreshold) {
  SweepSettings settings;
  settings.from = 0;
  settings.to = 0.55;
  settings.count = GetParam().columns;
  settings.settle_periods = GetParam().settle_periods;
  settings.continued = true;
  const std::optional<double> first = first_rising_column_away_from_rest(settings);
  ASSERT_TRUE(first.has_value()) << "rising A never left rest";
  EXPECT_NEAR(*first, threshold, 0.03);
  EXPECT_GE(*first, threshold - 0.003) << "rest is stable below the threshold";
}

std::string case_name(const ::testing::TestParamInfo<ThresholdCase>& param_info) {
  return std::to_string(param_info.param.columns) + "Columns" +
         std::to_string(param_info.param.settle_periods) + "Settled";
}

// The suite's cases: the farthest beyond the threshold (sparse columns,
// short settling), the longest settling (where the inherited disturbance
// once decayed to nothing) and the densest columns.
INSTANTIATE_TEST_SUITE_P(ColumnsAndSettling, ContinuedSweep,
                         ::testing::Values(ThresholdCase{50, 50}, ThresholdCase{50, 800},
                                           ThresholdCase{200, 50}),
                         case_name);

// The whole grid, minutes of motion: run by hand (the target
// continued_sweep_every_setting), not by CTest.
INSTANTIATE_TEST_SUITE_P(EverySetting, ContinuedSweep,
                         ::testing::Values(ThresholdCase{50, 50}, ThresholdCase{50, 200},
                                           ThresholdCase{50, 800}, ThresholdCase{100, 50},
                                           ThresholdCase{100, 200}, ThresholdCase{100, 800},
                                           ThresholdCase{200, 50}, ThresholdCase{200, 200},
                                           ThresholdCase{200, 800}),
                         case_name);

// From 0.35 up through the chaos into the rotation and back down: at some A
// the falling branch still turns once a period while the rising one is
// chaotic. That is the hysteresis the diagram is there to show.
TEST(ContinuedSweep, FallingAKeepsTheRotationWhereRisingAIsChaotic) {
  SweepSettings settings;
  settings.from = 0.35;
  settings.to = 0.55;
  settings.count = 37;
  settings.continued = true;
  Requests requests;
  const std::vector<SweepColumn> columns =
      continued_sweep(settings, requests, [](const SweepColumn&) {});
  std::vector<double> both_ways;
  for (std::int32_t index = 0; index < settings.count; ++index) {
    const SweepColumn& rising = columns[static_cast<std::size_t>(index)];
    const SweepColumn& falling = columns[static_cast<std::size_t>(2 * settings.count - 1 - index)];
    ASSERT_EQ(rising.A, falling.A);
    const bool falling_turns = distinct_angles(falling) == 1 && away_from_rest(falling);
    if (falling_turns && distinct_angles(rising) > 50) both_ways.push_back(rising.A);
  }
  ASSERT_FALSE(both_ways.empty());
  EXPECT_LT(both_ways.front(), 0.45);
}

}  // namespace
}  // namespace vp
