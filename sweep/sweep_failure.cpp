#include "sweep/sweep_failure.h"

#include <sstream>

namespace vp {

std::string failure_report(const SweepFailure& failure) {
  std::ostringstream message;
  message << "the run at A = " << failure.A << " stopped: " << message_text(failure.code);
  return message.str();
}

}  // namespace vp
