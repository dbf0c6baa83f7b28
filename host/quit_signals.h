#pragma once

#include <csignal>

#include "base/requests.h"

namespace vp {

// While it lives, SIGINT and SIGTERM raise Request::quit instead of killing
// the process, so that an interrupted run still restores the display and
// exits through its ordinary end. The previous handlers come back when it is
// destroyed. Only one may live at a time.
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

}  // namespace vp
