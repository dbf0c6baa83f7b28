#pragma once

#include "base/requests.h"
#include "base/step_site.h"

namespace vp {

// What a check point does when a request is pending; run control provides it.
class PendingRequests {
 public:
  virtual void take_requests() = 0;

 protected:
  ~PendingRequests() = default;
};

// The test before every step of the program. With nothing pending it records
// the step's site and loads one atomic flag: no lock, no call, no system call.
class CheckPoints {
 public:
  // The handler comes with the check points, so that no request can go untaken.
  CheckPoints(Requests& requests, PendingRequests& handler)
      : requests_(requests), handler_(handler) {}

  void check_point(StepSite site) {
    last_site_ = site;
    if (requests_.any_pending()) [[unlikely]] {
      handler_.take_requests();
    }
  }

  // The site of the step that runs now: the last one a check point passed.
  StepSite last_site() const { return last_site_; }
  Requests& requests() { return requests_; }

 private:
  Requests& requests_;
  PendingRequests& handler_;
  StepSite last_site_{};
};

// Check points that nothing ever asks to stop, for the program's steps reused
// outside a run: no request can be raised on them, so none is ever taken.
class StandaloneCheckPoints final : private PendingRequests {
 public:
  CheckPoints& points() { return points_; }

 private:
  void take_requests() override {}

  Requests requests_;
  CheckPoints points_{requests_, *this};
};

}  // namespace vp
