#pragma once

#include <string>

#include "base/requests.h"
#include "sweep/bifurcation_sweep.h"

namespace vp {

struct SweepCommand {
  SweepSettings settings;
  std::string out;
  unsigned threads = 0;  // 0: every core
};

// Makes the diagram and writes it; returns the process exit status and
// writes any message to standard error. A progress bar shows on standard
// error while it works, when that is a terminal.
// SIGINT and SIGTERM (raised as requests) stop it with nothing written.
int run_sweep_command(const SweepCommand& command, const Requests& requests);

}  // namespace vp
