#pragma once

#include "app/console.h"
#include "base/check_point.h"
#include "base/error_code.h"
#include "display/display.h"

namespace vp {

// Thrown by end_run: unwinds to the entry point, which returns the status.
struct RunEnded {
  int exit_status;
};

inline constexpr int exit_success = 0;
// A failed run must not look like a good one to a script or launcher.
inline constexpr int exit_failure = 1;

// How a run stops: the requests taken at check points (pause, break, quit),
// the break ending, the failure report and the ending with prompt.
class RunControl final : public PendingRequests {
 public:
  RunControl(Display& display, Platform& platform, CheckPoints& checks);

  // The slow path of a check point: something is pending.
  void take_requests() override;

  // run_error's report for a failure at the step the last check point passed.
  [[noreturn]] void report_failure(ErrorCode code);
  // Before the first step: no location, no prompt, no display change.
  [[noreturn]] void report_out_of_memory();
  [[noreturn]] void end_run(int exit_status = exit_success);

 private:
  void take_pending_requests();
  [[noreturn]] void break_ending();
  [[noreturn]] void end_with_prompt(int exit_status);
  void wait_for_prompt_key();

  Display& display_;
  Platform& platform_;
  CheckPoints& checks_;
  Console console_;
  bool break_request_ = false;
};

}  // namespace vp
