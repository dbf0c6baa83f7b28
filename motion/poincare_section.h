#pragma once

#include <optional>

#include "base/check_point.h"
#include "motion/motion_parameters.h"
#include "sim/pendulum.h"

namespace vp {

// The motion as it stood at the end of a frame, its drive phase wrapped.
struct MotionSample {
  double tau = 0;    // state(3)
  double theta = 0;  // state(1)
  double omega = 0;  // state(2)
  double A = 0;      // as the frame left it: the next frame's clamp still applies
};

inline MotionSample sample_of(const Pendulum& pendulum) {
  return {pendulum.state(3), pendulum.state(1), pendulum.state(2), pendulum.A};
}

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
  // The parameters the motion runs with, for its period and its rates.
  explicit PoincareSection(const MotionParameters& parameters);

  // The section point that the frame's wrap marks, if it made one.
  std::optional<SectionPoint> follow(const MotionSample& sample);
  // The motion as it stands before the next frame, in place of the last
  // frame's end: at the start, and after a change between frames (a new A,
  // a nudged angle), so that no point is made from the motion as it was at
  // one end and as it is at the other.
  void start_from(const MotionSample& sample) { previous_ = sample; }

 private:
  // None when the frame did not pass the period between its two ends (a
  // time step so long that a frame spans more than one period).
  std::optional<SectionPoint> crossing(const MotionSample& before, const MotionSample& after);
  // The angle's and angular velocity's rates at a frame's end, under the A
  // that was in force over the frame that just passed.
  SectionPoint rates_at(const MotionSample& sample, double A);

  double drive_period_;  // what a wrap takes off tau
  std::optional<MotionSample> previous_;
  // The rates come from the stepper's own rate function.
  StandaloneCheckPoints checks_;
  Pendulum rates_{3};
};

}  // namespace vp
