#pragma once

#include "base/check_point.h"
#include "base/error_code.h"
#include "base/exit_status.h"
#include "display/display.h"
#include "program/console.h"

namespace vp {

// Thrown by end_run: unwinds to the session, which returns the status.
struct RunEnded {
  int exit_status;
};

// How a run stops: the check points and the requests taken at them (pause,
// break, quit), the break ending, the failure report and the ending with prompt.
class RunControl final : public PendingRequests {
 public:
  RunControl(Display& display, Platform& platform);
  RunControl(const RunControl&) = delete;
  RunControl& operator=(const RunControl&) = delete;

  // The check points of the run, whose pending requests this takes.
  CheckPoints& checks() { return checks_; }

  // The slow path of a check point: something is pending.
  void take_requests() override;

  // The reports end the run once they are written and answered; each returns
  // the exit status.
  // run_error's report for a failure at the step the last check point passed.
  int report_failure(ErrorCode code);
  // No location and no prompt: it comes before the first step.
  int report_out_of_memory();
  // Ends the run from wherever it stands, unwinding to the session.
  [[noreturn]] void end_run(int exit_status = exit_normal);

 private:
  void take_pending_requests();
  [[noreturn]] void break_ending();
  int end_with_prompt(int exit_status);
  // False when the window's close ended the wait instead of a key.
  bool wait_for_prompt_key();
  // Back to the start-up display mode; returns the exit status.
  int leave_display(int exit_status);

  Display& display_;
  Platform& platform_;
  CheckPoints checks_;
  Console console_;
  bool break_request_ = false;
};

}  // namespace vp
