#pragma once

namespace vp {

// The process's exit statuses, the same for every host, and the one rule
// for what could not be written (the README's table of endings).
enum ExitStatus : int {
  exit_normal = 0,       // the normal end, a break, a closed window, SIGINT, SIGTERM
  exit_run_failed = 1,   // a run-time error, out of memory, a sweep that did not finish
  exit_host_failed = 2,  // the host could not start, or could not write what it was asked to
};

// A file the user asked for that could not be written (named on standard
// error when it failed) makes a good run's status exit_host_failed; a run
// that failed already keeps its own status.
constexpr int with_output_failure(int status, bool output_failed) {
  return status == exit_normal && output_failed ? exit_host_failed : status;
}

}  // namespace vp
