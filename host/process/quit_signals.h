#pragma once

#include <csignal>
#include <stdexcept>

#include "base/requests.h"

namespace vp {

// The handlers could not be set up; the run cannot start.
struct SignalSetupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// While it lives, SIGINT and SIGTERM raise Request::quit instead of killing
// the process, so that an interrupted run still restores the display and
// exits through its ordinary end. The previous handlers come back when it is
// destroyed. Only one may live at a time; a failure to set up is a
// SignalSetupError.
class QuitSignals {
 public:
  explicit QuitSignals(Requests& requests);
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 private:
  struct sigaction previous_interrupt_ {};
  struct sigaction previous_terminate_ {};
};

// A write to a pipe whose reader has gone then fails with an error the
// writer sees, instead of ending the process before the run has ended.
void ignore_broken_pipes();

}  // namespace vp
