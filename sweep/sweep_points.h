#pragma once

#include <span>
#include <string>

#include "sweep/bifurcation_sweep.h"

namespace vp {

// The diagram's points as CSV text with a header line, one line a point in
// sweep order: A and the angle at 17 significant digits, so that a reader
// gets back the very doubles that were plotted, and for a continued sweep
// the branch ("rising" or "falling") each belongs to.
std::string sweep_points_csv(const SweepSettings& settings, std::span<const SweepColumn> columns);

}  // namespace vp
