#pragma once

#include "display/platform.h"
#include "display/side_view.h"

namespace vp {

// What records a run frame by frame as it goes (the trajectory file, the
// page's trajectory).
class FrameRecorder {
 public:
  virtual void report_frame(const FrameReport& report) = 0;

 protected:
  ~FrameRecorder() = default;
};

// Whatever follows a host's frame reports, given to the host when it is
// built: the view beside the picture and the recorders. Every host has a
// view, and it follows the whole run, shown or not, so that it is complete
// the moment it is shown or written: no host has to decide what asking for
// a view it lacks would mean.
class FrameFollowers {
 public:
  FrameFollowers(SideView& view, FrameRecorder& recorders) : view_(view), recorders_(recorders) {}

  void report_frame(const FrameReport& report) {
    view_.follow(report);
    recorders_.report_frame(report);
  }
  const SideView& view() const { return view_; }

 private:
  SideView& view_;
  FrameRecorder& recorders_;
};

}  // namespace vp
