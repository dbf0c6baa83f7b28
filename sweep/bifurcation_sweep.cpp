#include "sweep/bifurcation_sweep.h"

#include "motion/motion_parameters.h"
#include "motion/section_run.h"
#include "motion/start_values.h"
#include "views/angle_axis.h"

namespace vp {
namespace {

SectionRun run_from_start(const SweepSettings& settings, double A) {
  StartValues start = settings.start;
  start.A = A;
  return SectionRun(start, start_time_step);
}

// What each new A of a continued sweep adds to the angle it inherits. Below
// the threshold the rest position attracts, and after a few columns the
// inherited swing has decayed past the double range to exactly zero: rising
// A would then stay at an unstable rest, a picture of rounding rather than
// of the pendulum. A real pendulum is never exactly at rest; this is the
// nudge of the room. 1e-6 rad is far below the 0.02 rad of one pixel of the
// diagram, so a settled swing or rotation looks the same, yet just above the
// threshold it grows into a visible swing within a column's few hundred
// periods (from 1e-6 to 1e-2 is a factor of e^9.2). It also keeps the runs
// out of subnormal numbers, so every column costs the same. The same nudge
// every run keeps the picture reproducible.
constexpr double continued_disturbance = 1e-6;

// Looked at once a drive period: a few milliseconds, so a stop is prompt.
SectionPoint next_point_unless_stopped(SectionRun& run, const Requests& requests) {
  if (requests.any_pending()) throw SweepStopped{};
  return run.next_section_point();
}

SweepColumn settle_and_plot(SectionRun& run, const SweepSettings& settings, double A, bool downward,
                            const Requests& requests) {
  run.set_A(A);
  for (std::int32_t period = 0; period < settings.settle_periods; ++period) {
    next_point_unless_stopped(run, requests);
  }
  SweepColumn column{A, downward, {}};
  column.angles.reserve(static_cast<std::size_t>(settings.plotted_periods));
  for (std::int32_t period = 0; period < settings.plotted_periods; ++period) {
    column.angles.push_back(wrapped_angle(next_point_unless_stopped(run, requests).theta));
  }
  return column;
}

}  // namespace

double sweep_amplitude(const SweepSettings& settings, std::int32_t index) {
  if (settings.count <= 1) return settings.from;
  return settings.from + (settings.to - settings.from) * index / (settings.count - 1);
}

double column_amplitude(const SweepSettings& settings, std::int32_t column) {
  const bool downward = column >= settings.count;
  return sweep_amplitude(settings, downward ? 2 * settings.count - 1 - column : column);
}

std::int32_t sweep_column_count(const SweepSettings& settings) {
  return settings.continued ? 2 * settings.count : settings.count;
}

SweepColumn independent_column(const SweepSettings& settings, std::int32_t index,
                               const Requests& requests) {
  const double A = sweep_amplitude(settings, index);
  SectionRun run = run_from_start(settings, A);
  return settle_and_plot(run, settings, A, false, requests);
}

std::vector<SweepColumn> continued_sweep(
    const SweepSettings& settings, const Requests& requests,
    const std::function<void(const SweepColumn&)>& column_done) {
  std::vector<SweepColumn> columns;
  SectionRun run = run_from_start(settings, settings.from);
  for (std::int32_t index = 0; index < sweep_column_count(settings); ++index) {
    if (index > 0) run.disturb_angle(continued_disturbance);
    columns.push_back(settle_and_plot(run, settings, column_amplitude(settings, index),
                                      index >= settings.count, requests));
    column_done(columns.back());
  }
  return columns;
}

}  // namespace vp
