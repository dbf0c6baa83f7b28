#pragma once

#include <optional>

#include "base/check_point.h"
#include "display/platform.h"
#include "sim/pendulum.h"

namespace vp {

// The motion as it stood when tau passed a whole drive period. The angle is
// the motion's own, not wrapped.
struct SectionPoint {
  double theta = 0;
  double omega = 0;
};

// Follows the frames and, at each wrap of the drive phase, finds the state at
// the very moment tau passed the drive period: a cubic Hermite curve through
// the frames either side of it, with the rates the stepper itself would use
// there, so that the point lies between frames as the motion did.
class PoincareSection {
 public:
  PoincareSection();

  // The section point that the frame's wrap marks, if it made one.
  std::optional<SectionPoint> follow(const FrameReport& report);

 private:
  // None when the frame did not pass the period between its two ends (a
  // time step so long that a frame spans more than one period).
  std::optional<SectionPoint> crossing(const FrameReport& before, const FrameReport& after);
  // The angle's and angular velocity's rates at a frame's state, under the
  // parameters that were in force over the frame that just passed.
  SectionPoint rates_at(const FrameReport& frame, const FrameReport& parameters);

  std::optional<FrameReport> previous_;
  // The rates come from the stepper's own rate function.
  StandaloneCheckPoints checks_;
  Pendulum rates_{3};
};

}  // namespace vp
