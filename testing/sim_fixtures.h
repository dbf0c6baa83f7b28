#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "base/check_point.h"
#include "base/requests.h"
#include "base/run_error.h"
#include "base/step_site.h"
#include "sim/pendulum.h"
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
