#pragma once
// The command line: what it may say, and what it asks the program to do.

#include <iosfwd>
#include <optional>
#include <string>

#include "host/recording/recorders.h"
#include "main/sweep_command.h"
#include "motion/start_values.h"

namespace vp {

// Which host runs, decided by the options given.
enum class Mode { window, headless, sweep };

struct Options {
  Mode mode = Mode::window;
  int fps = 60;
  int scale = 0;  // 0: the largest window that fits the screen
  bool fullscreen = false;
  bool phase = false;
  std::string headless_script;
  int record_every = 1;
  int record_speed = 1;
  // Of the window's screenshots and recordings and of --record.
  ExportSize export_size = default_export_size;
  RecordOptions record;
  // The experiment: in place of the start-up's own values, for the program
  // and, with the swept A in place of the amplitude, for the sweep's runs.
  StartValues start;
  SweepCommand sweep;
};

// The options to run with; or, when there is nothing to run (help, version,
// a refusal), the exit status, its text written to `out` or `errors`.
struct CommandLine {
  std::optional<Options> options;
  int exit_status = 0;
};

// The starting values that differ from the program's own, for the window's
// title: "A = 0.3, drive frequency 20"; empty when none do.
std::string experiment_note(const StartValues& start);

CommandLine read_command_line(int argc, const char* const* argv, std::ostream& out,
                              std::ostream& errors);

}  // namespace vp
