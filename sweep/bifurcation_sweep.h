#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "base/requests.h"
#include "motion/start_values.h"

namespace vp {

// Thrown out of a sweep's runs when a request (SIGINT, SIGTERM) asks it to stop.
struct SweepStopped {};

// A bifurcation diagram's runs: for count values of A from `from` to `to`,
// the motion settles for settle_periods drive periods and then shows its
// section angle for plotted_periods more. Every run starts from `start`,
// with the swept A in place of its own.
struct SweepSettings {
  StartValues start;
  double from = 0;
  double to = 0.55;
  std::int32_t count = 200;
  std::int32_t settle_periods = 200;
  std::int32_t plotted_periods = 100;
  // Each A starts where the one before ended, swept up and then back down,
  // instead of every A from the program's start.
  bool continued = false;
};

// One A's section angles, wrapped to (-pi, pi].
struct SweepColumn {
  double A = 0;
  bool downward = false;  // the second half of a continued sweep
  std::vector<double> angles;
};

// The index-th of the evenly spaced values from `from` to `to`.
double sweep_amplitude(const SweepSettings& settings, std::int32_t index);

// The A of a column: for a continued sweep the columns after the first
// count go back down.
double column_amplitude(const SweepSettings& settings, std::int32_t column);

// How many columns the sweep makes: count, or twice that when continued.
std::int32_t sweep_column_count(const SweepSettings& settings);

// One independent run, from the program's start. Run errors are thrown, and
// SweepStopped once any request is pending.
SweepColumn independent_column(const SweepSettings& settings, std::int32_t index,
                               const Requests& requests);

// The whole continued sweep, up and then down, showing column_done each
// column as it is made. A run error is thrown and ends the sweep. Each new A
// starts where the one before ended, its angle moved by a small fixed
// disturbance, as nothing real is ever exactly at rest.
std::vector<SweepColumn> continued_sweep(
    const SweepSettings& settings, const Requests& requests,
    const std::function<void(const SweepColumn&)>& column_done);

}  // namespace vp
