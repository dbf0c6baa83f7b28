#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "sweep/bifurcation_sweep.h"
#include "sweep/sweep_failure.h"

namespace vp {

struct SweepOutcome {
  std::vector<SweepColumn> columns;  // in sweep order, whatever the threads did
  std::vector<SweepFailure> failures;
  bool stopped = false;  // a request stopped it: the columns are incomplete
  unsigned threads = 0;  // that ran it: 0 when none could start, and nothing was done
};

// Starts a thread running work, or throws std::system_error when the system
// has none to give (a limit on the user's processes), as std::jthread's own
// constructor does.
using ThreadStarter = std::function<std::jthread(std::function<void()> work)>;
std::jthread start_thread(std::function<void()> work);

// Fewer threads started than were asked for: how many did, and the system's
// reason that no more did.
struct ThreadShortage {
  unsigned started = 0;
  std::string reason;
};

// Runs the sweep: independent runs spread over `threads` threads, a
// continued sweep on one (each A needs the one before). The calling thread
// only waits, telling progress how many columns are done now and then (at
// least every quarter second while it waits, and once at the end). Any
// pending request stops every run within a drive period.
//
// When the system gives fewer threads than asked for, the sweep goes on with
// those that started, and short_of_threads is told before the calling thread
// waits; when it gives none, nothing is done.
SweepOutcome run_sweep(const SweepSettings& settings, unsigned threads, const Requests& requests,
                       const std::function<void(std::int64_t done)>& progress,
                       const std::function<void(const ThreadShortage&)>& short_of_threads = {},
                       const ThreadStarter& start = start_thread);

}  // namespace vp
