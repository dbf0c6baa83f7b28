#pragma once

#include "motion/start_values.h"

namespace vp {

// The pendulum's parameters that nothing changes during a run, as whoever
// starts the motion chose them. What follows the motion from outside (the
// section) is given them, so that it never assumes the program's own.
struct MotionParameters {
  double damping = 0;
  double drive_frequency = 0;
};

inline constexpr MotionParameters start_motion_parameters{start_damping, start_drive_frequency};

// The parameters of a motion started from the given values.
inline MotionParameters motion_parameters_of(const StartValues& start) {
  return {start.damping, start.drive_frequency};
}

}  // namespace vp
