#include "sweep/sweep_failure.h"

#include <array>
#include <cstdio>

namespace vp {

// A in six significant digits, as a stream writes a double.
std::string failure_report(const SweepFailure& failure) {
  std::array<char, 32> A{};
  std::snprintf(A.data(), A.size(), "%g", failure.A);
  return "the run at A = " + std::string(A.data()) +
         " stopped: " + std::string(message_text(failure.code));
}

}  // namespace vp
