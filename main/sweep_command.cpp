#include "main/sweep_command.h"

#include <cstdio>
#include <memory>
#include <sstream>
#include <thread>

#include "base/exit_status.h"
#include "display/frame_buffer.h"
#include "host/core/user_message.h"
#include "host/files/atomic_file.h"
#include "host/images/png_writer.h"
#include "host/process/progress_bar.h"
#include "sweep/bifurcation_plot.h"
#include "sweep/sweep_runner.h"

namespace vp {
namespace {

unsigned thread_count(unsigned asked) {
  if (asked != 0) return asked;
  return std::max(std::thread::hardware_concurrency(), 1u);
}

void report_failures(const SweepOutcome& outcome) {
  for (const SweepFailure& failure : outcome.failures) {
    std::ostringstream message;
    message << "the run at A = " << failure.A << " stopped: " << message_text(failure.code);
    tell(message.str());
  }
}

int stopped() {
  tell("the sweep was stopped; no diagram written");
  return exit_run_failed;
}

}  // namespace

int run_sweep_command(const SweepCommand& command, const Requests& requests) {
  // Refused now, not after minutes of work: a target that cannot be written.
  try {
    AtomicFile probe(command.out);
  } catch (const FileWriteError& error) {
    tell(error.message);
    return exit_host_failed;
  }
  SweepOutcome outcome;
  {
    ProgressBar bar(stderr, sweep_column_count(command.settings), "runs");
    outcome = run_sweep(command.settings, thread_count(command.threads), requests,
                        [&bar](std::int64_t done) { bar.show(done); });
  }
  // A signal stops the sweep in every phase: the runs, the drawing, the writing.
  if (outcome.stopped || requests.any_pending()) return stopped();
  report_failures(outcome);
  const int run_status = outcome.failures.empty() ? exit_normal : exit_run_failed;
  const auto diagram = std::make_unique<FrameBuffer>();
  draw_bifurcation_diagram(*diagram, command.settings, outcome.columns);
  if (requests.any_pending()) return stopped();
  try {
    write_png(*diagram, command.out);
  } catch (const FileWriteError& error) {
    tell(error.message);
    return with_output_failure(run_status, true);
  }
  return run_status;
}

}  // namespace vp
