#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/check_point.h"
#include "base/requests.h"
#include "base/run_error.h"
#include "base/step_site.h"
#include "real/real_arithmetic.h"
#include "sim/pendulum.h"
#include "sim/rk4.h"
#include "testing/real_fixtures.h"

namespace vp::testing {

// The pendulum as the program sets it up before its first frame.
inline Pendulum start_pendulum() {
  Pendulum pendulum(3);
  pendulum.state(1) = 0.1;
  pendulum.damping = 0.4;
  pendulum.drive_frequency = 2;
  pendulum.A = 0.25;
  pendulum.time_step = 0.003;
  return pendulum;
}

// One frame's stepping as the animation does it, written apart from the
// program's own frame: four steps, then the wrap of the drive phase by one
// period with the program's decimal pi.
inline void reference_frame(Pendulum& pendulum, CheckPoints& checks) {
  for (int step = 0; step < 4; ++step) rk4_step(pendulum, checks);
  const Extended two_pi = 2 * Extended{3.14159265358979};
  if (Extended{pendulum.state(3)} * pendulum.drive_frequency > two_pi) {
    pendulum.state(3) = store(pendulum.state(3) - checked_divide(two_pi, pendulum.drive_frequency));
  }
}

// A fresh set of check points with nothing pending. A pending request goes
// to the watcher, if a test set one, and otherwise stays pending.
struct Checks final : PendingRequests {
  void take_requests() override {
    if (watcher != nullptr) watcher->take_requests();
  }
  Requests requests;
  CheckPoints points{requests, *this};
  PendingRequests* watcher = nullptr;
};

// Keeps a request pending, so every check point reports its site; optionally
// stops the run at one of them, as a break does.
struct SiteRecorder final : PendingRequests {
  explicit SiteRecorder(Checks& watched, std::size_t stop_at = 0)
      : points(watched.points), stop(stop_at) {
    points.requests().raise(Request::brk);
    watched.watcher = this;
  }
  void take_requests() override {
    sites.push_back(points.last_site());
    if (sites.size() == stop) throw Stopped{};
  }
  struct Stopped {};
  CheckPoints& points;
  std::size_t stop;
  std::vector<StepSite> sites;
};

}  // namespace vp::testing
