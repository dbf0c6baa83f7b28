#pragma once

#include <string>

#include "base/requests.h"
#include "host/core/export_size.h"
#include "sweep/bifurcation_sweep.h"

namespace vp {

struct SweepCommand {
  SweepSettings settings;
  std::string png_out;                    // empty: no picture
  std::string csv_out;                    // empty: no points
  ExportSize size = default_export_size;  // the picture's
  unsigned threads = 0;                   // 0: every core
};

// Makes the diagram and writes it, as a picture, as its points or both; returns the process exit
// status and writes any message to standard error. A progress bar shows on standard error while it
// works, when that is a terminal. SIGINT and SIGTERM (raised as requests) stop it with nothing
// written, the bar left showing how far it came.
int run_sweep_command(const SweepCommand& command, const Requests& requests);

}  // namespace vp
