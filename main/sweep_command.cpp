/*
 * Runs a bifurcation sweep from start to exit status: it tests the output files, runs the sweep on
 * several threads behind a progress bar, draws the picture if one is asked for, and writes the
 * files last. The SweepOutcome carries the results from the runs to the drawing and the writing.
 * Requests are looked at between these phases, so that a stop before the writing leaves no
 * diagram.
 */
#include "main/sweep_command.h"

#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "base/exit_status.h"
#include "display/frame_buffer.h"
#include "host/core/user_message.h"
#include "host/files/atomic_file.h"
#include "host/images/png_writer.h"
#include "host/process/progress_bar.h"
#include "sweep/bifurcation_plot.h"
#include "sweep/sweep_points.h"
#include "sweep/sweep_runner.h"

namespace vp {
namespace {

unsigned thread_count(unsigned asked) {
  // hardware_concurrency may return 0 when the number of cores is unknown; the maximum turns that
  // into one thread.
  if (asked != 0) return asked;
  return std::max(std::thread::hardware_concurrency(), 1u);
}

void report_failures(const SweepOutcome& outcome) {
  for (const SweepFailure& failure : outcome.failures) tell(failure_report(failure));
}

void tell_shortage(const ThreadShortage& shortage, unsigned asked) {
  // `asked` is the number thread_count settled on, so it can be the number of cores and not one
  // the user typed.
  if (shortage.started == 0) {
    tell("cannot start the sweep: the system gives it no thread (" + shortage.reason + ")");
  } else {
    tell("only " + std::to_string(shortage.started) + " of the " + std::to_string(asked) +
         " threads asked for could start (" + shortage.reason + "); the sweep goes on with them");
  }
}

int stopped() {
  tell("the sweep was stopped; no diagram written");
  return exit_run_failed;
}

std::vector<std::string> outputs(const SweepCommand& command) {
  std::vector<std::string> paths;
  for (const std::string& path : {command.png_out, command.csv_out}) {
    if (!path.empty()) paths.push_back(path);
  }
  return paths;
}

// Refused now, not after minutes of work: a target that cannot be written.
bool outputs_writable(const SweepCommand& command) {
  try {
    // Constructing the AtomicFile is the whole test, and each probe is dropped at once. The first
    // path that fails ends the loop, so one message is shown.
    for (const std::string& path : outputs(command)) AtomicFile probe(path);
  } catch (const FileWriteError& error) {
    tell(error.message);
    return false;
  }
  return true;
}

std::unique_ptr<FrameBuffer> diagram_if_asked(const SweepCommand& command,
                                              const SweepOutcome& outcome) {
  if (command.png_out.empty()) return nullptr;
  auto diagram = std::make_unique<FrameBuffer>();
  draw_bifurcation_diagram(*diagram, command.settings, outcome.columns);
  return diagram;
}

void write_outputs(const SweepCommand& command, const SweepOutcome& outcome,
                   const FrameBuffer* diagram) {
  // The picture goes first; if writing it throws, the table is not tried.
  if (diagram != nullptr) write_png(*diagram, command.png_out, command.size);
  if (!command.csv_out.empty()) {
    write_file_atomically(command.csv_out, sweep_points_csv(command.settings, outcome.columns));
  }
}

}  // namespace

int run_sweep_command(const SweepCommand& command, const Requests& requests) {
  if (!outputs_writable(command)) return exit_host_failed;
  SweepOutcome outcome;
  {
    // The block ends the bar's life before the messages below are written to the same stream.
    const unsigned threads = thread_count(command.threads);
    ProgressBar bar(stderr, sweep_column_count(command.settings), "runs");
    outcome = run_sweep(
        command.settings, threads, requests, [&bar](std::int64_t done) { bar.show(done); },
        [threads](const ThreadShortage& shortage) { tell_shortage(shortage, threads); });
  }
  // With no thread there were no runs to judge, so this counts as the host's failure and not as a
  // failed run.
  if (outcome.threads == 0) return exit_host_failed;
  // A signal stops the sweep in every phase: the runs, the drawing, the writing.
  if (outcome.stopped || requests.any_pending()) return stopped();
  report_failures(outcome);
  // Failed runs change the status but do not hold back the diagram, which is drawn from the
  // columns there are.
  const int run_status = outcome.failures.empty() ? exit_normal : exit_run_failed;
  const std::unique_ptr<FrameBuffer> diagram = diagram_if_asked(command, outcome);
  // Drawing may have taken a while, and nothing is written yet, so stopped() can still truthfully
  // say that there is no diagram.
  if (requests.any_pending()) return stopped();
  try {
    write_outputs(command, outcome, diagram.get());
  } catch (const FileWriteError& error) {
    tell(error.message);
    return with_output_failure(run_status, true);
  }
  return run_status;
}

}  // namespace vp
