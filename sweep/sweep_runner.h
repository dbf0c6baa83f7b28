#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/error_code.h"
#include "sweep/bifurcation_sweep.h"

namespace vp {

struct SweepFailure {
  double A = 0;
  ErrorCode code{};
};

struct SweepOutcome {
  std::vector<SweepColumn> columns;  // in sweep order, whatever the threads did
  std::vector<SweepFailure> failures;
  bool stopped = false;  // a request stopped it: the columns are incomplete
};

// Runs the sweep: independent runs spread over `threads` threads, a
// continued sweep on one (each A needs the one before). The calling thread
// only waits, telling progress how many columns are done now and then (at
// least every quarter second while it waits, and once at the end). Any
// pending request stops every run within a drive period.
SweepOutcome run_sweep(const SweepSettings& settings, unsigned threads, const Requests& requests,
                       const std::function<void(std::int64_t done)>& progress);

}  // namespace vp
