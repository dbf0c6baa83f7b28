#include "main/sweep_command.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <thread>

#include "display/frame_buffer.h"
#include "host/files/atomic_file.h"
#include "host/images/png_writer.h"
#include "host/process/progress_bar.h"
#include "sweep/bifurcation_plot.h"
#include "sweep/sweep_runner.h"

namespace vp {
namespace {

constexpr int exit_run_failed = 1;
constexpr int exit_cannot_start = 2;
constexpr long most_runs = 100000;

// The whole text must be the number: strtod and strtol stop at the first
// character they cannot take and say where.
bool read_number(const std::string& text, double& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtod(text.c_str(), &end);
  return !text.empty() && *end == '\0' && errno == 0 && std::isfinite(value);
}

bool read_count(const std::string& text, long& value) {
  char* end = nullptr;
  errno = 0;
  value = std::strtol(text.c_str(), &end, 10);
  return !text.empty() && *end == '\0' && errno == 0;
}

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

}  // namespace

std::string parse_sweep_range(std::string_view text, SweepSettings& settings) {
  const std::size_t first = text.find(':');
  const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
  if (second == std::string_view::npos) return "--sweep needs FROM:TO:N, for example 0:0.55:200";
  const std::string from(text.substr(0, first)), to(text.substr(first + 1, second - first - 1)),
      count(text.substr(second + 1));
  double low = 0, high = 0;
  long runs = 0;
  if (!read_number(from, low) || !read_number(to, high)) {
    return "--sweep: FROM and TO must be numbers, not \"" + from + "\" and \"" + to + "\"";
  }
  if (!(low < high)) return "--sweep: FROM must be less than TO";
  if (!read_count(count, runs) || runs < 2 || runs > most_runs) {
    return "--sweep: N must be a whole number from 2 to " + std::to_string(most_runs) + ", not \"" +
           count + "\"";
  }
  settings.from = low;
  settings.to = high;
  settings.count = static_cast<std::int32_t>(runs);
  return "";
}

int run_sweep_command(const SweepCommand& command, const Requests& requests) {
  // Refused now, not after minutes of work: a target that cannot be written.
  try {
    AtomicFile probe(command.out);
  } catch (const FileWriteError& error) {
    std::cerr << "vibrated-pendulum: " << error.message << '\n';
    return exit_cannot_start;
  }
  SweepOutcome outcome;
  {
    ProgressBar bar(stderr, sweep_column_count(command.settings), "runs");
    outcome = run_sweep(command.settings, thread_count(command.threads), requests,
                        [&bar](std::int64_t done) { bar.show(done); });
  }
  if (outcome.stopped) {
    std::cerr << "vibrated-pendulum: the sweep was stopped; no diagram written\n";
    return exit_run_failed;
  }
  report_failures(outcome);
  const auto diagram = std::make_unique<FrameBuffer>();
  draw_bifurcation_diagram(*diagram, command.settings, outcome.columns);
  try {
    write_png(*diagram, command.out);
  } catch (const FileWriteError& error) {
    std::cerr << "vibrated-pendulum: " << error.message << '\n';
    return exit_run_failed;
  }
  return outcome.failures.empty() ? 0 : exit_run_failed;
}

}  // namespace vp
