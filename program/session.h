#pragma once

#include <optional>

#include "display/display_host.h"
#include "motion/start_values.h"
#include "program/program.h"
#include "program/run_control.h"
#include "sim/pendulum.h"

namespace vp {

// The program started on a host: its run control and check points over the
// host's display, then the pendulum and the program. Every entry point, test
// and bench starts a run through it, so none can leave a part unwired. The
// start values are the experiment's; by default the program's own.
class Session {
 public:
  explicit Session(Host& host, const StartValues& start = {});
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The whole run, from the allocation of the state arrays to its end;
  // returns the process exit status. The only place that catches how a run ends.
  int run();

  // The allocation of the state arrays and the start-up, up to the first
  // frame; for tests and benches that then drive the animation frame by frame.
  Program& start_up();

 private:
  Host& host_;
  const StartValues start_;
  RunControl run_control_;
  std::optional<Pendulum> pendulum_;
  std::optional<Program> program_;
};

}  // namespace vp
