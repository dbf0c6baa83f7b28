#pragma once

namespace vp {

// The process's exit statuses, the same in every host.
enum ExitStatus : int {
  exit_normal = 0,       // the normal end, a break, a closed window, SIGINT, SIGTERM
  exit_run_failed = 1,   // a run-time error
  exit_host_failed = 2,  // the host could not start, or could not do what it was asked
};

}  // namespace vp
