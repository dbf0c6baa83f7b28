#include "main/sweep_command.h"

#include <cstdio>
#include <iostream>
#include <memory>
#include <thread>

#include "base/exit_status.h"
#include "display/frame_buffer.h"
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
    std::cerr << "vibrated-pendulum: the run at A = " << failure.A
              << " stopped: " << message_text(failure.code) << '\n';
  }
}

int stopped() {
  std::cerr << "vibrated-pendulum: the sweep was stopped; no diagram written\n";
  return exit_run_failed;
}

}  // namespace

int run_sweep_command(const SweepCommand& command, const Requests& requests) {
  // Refused now, not after minutes of work: a target that cannot be written.
  try {
    AtomicFile probe(command.out);
  } catch (const FileWriteError& error) {
    std::cerr << "vibrated-pendulum: " << error.message << '\n';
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
  const auto diagram = std::make_unique<FrameBuffer>();
  draw_bifurcation_diagram(*diagram, command.settings, outcome.columns);
  if (requests.any_pending()) return stopped();
  try {
    write_png(*diagram, command.out);
  } catch (const FileWriteError& error) {
    std::cerr << "vibrated-pendulum: " << error.message << '\n';
    return exit_run_failed;
  }
  return outcome.failures.empty() ? 0 : exit_run_failed;
}

}  // namespace vp
