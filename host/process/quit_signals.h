#pragma once

#include <csignal>
#include <iterator>
#include <stdexcept>

#include "base/requests.h"

namespace vp {

// The handlers could not be set up; the run cannot start.
struct SignalSetupError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The signals that ask the run to end: Ctrl+C, a polite kill, and the
// terminal (or SSH connection) the program was started from going away.
#ifndef _WIN32
inline constexpr int quit_signal_numbers[] = {SIGINT, SIGTERM, SIGHUP};
#endif

// While it lives, the quit signals raise Request::quit instead of killing
// the process, so that an interrupted run still restores the display,
// finishes its files and exits through its ordinary end. The previous handlers come back when it is
// destroyed. Only one may live at a time; a failure to set up is a
// SignalSetupError. Windows has no such signals: there Ctrl+C, Ctrl+Break and
// closing the console raise it (quit_signals_windows.cpp).
class QuitSignals {
 public:
  explicit QuitSignals(Requests& requests);
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

 private:
#ifndef _WIN32
  struct sigaction previous_[std::size(quit_signal_numbers)]{};
#endif
};

// A write to a pipe whose reader has gone, or past the file-size limit
// (ulimit -f), then fails with an error the writer sees (EPIPE, EFBIG) and
// takes the path of every other failed write, instead of ending the process
// before the run has ended and its files are finished. Windows has neither
// signal: there such a write always fails.
void ignore_write_signals();

}  // namespace vp
