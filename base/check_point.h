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
  explicit CheckPoints(Requests& requests) : requests_(requests) {}

  void check_point(StepSite site) {
    last_site_ = site;
    if (requests_.any_pending()) [[unlikely]] {
      if (handler_ != nullptr) handler_->take_requests();
    }
  }

  // The site of the step that runs now: the last one a check point passed.
  StepSite last_site() const { return last_site_; }
  Requests& requests() { return requests_; }
  void install(PendingRequests& handler) { handler_ = &handler; }

 private:
  Requests& requests_;
  PendingRequests* handler_ = nullptr;
  StepSite last_site_{};
};

}  // namespace vp
