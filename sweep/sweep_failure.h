#pragma once

#include <string>

#include "base/error_code.h"

namespace vp {

// A run of the sweep that stopped with a run-time error: its column is left out.
struct SweepFailure {
  double A = 0;
  ErrorCode code{};
};

// "the run at A = 0.5 stopped: Overflow", as the sweep reports it.
std::string failure_report(const SweepFailure& failure);

}  // namespace vp
