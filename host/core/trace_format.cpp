#include "host/core/trace_format.h"

#include <cinttypes>
#include <cstdio>

namespace vp {

std::string trace_header() {
  return "frame,time,tau,theta,omega,A,time_step,cleared\n";
}

// The program never changes the C locale, so the decimal point is always ".".
std::string trace_line(const FrameReport& report) {
  char line[256];
  const int length =
      std::snprintf(line, sizeof line, "%" PRId64 ",%.17g,%.17g,%.17g,%.17g,%.17g,%.17g,%d\n",
                    report.frame, report.time, report.tau, report.theta, report.omega, report.A,
                    report.time_step, report.cleared ? 1 : 0);
  return std::string(line, static_cast<std::size_t>(length));
}

}  // namespace vp
