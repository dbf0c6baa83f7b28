#pragma once

#include "real/real_arithmetic.h"
#include "sim/pendulum.h"

namespace vp {

// The drive phase is kept within one drive period: once drive_frequency * tau
// passes 2 pi the period is taken off, so that its cosine stays accurate.
// Every frame's wrap goes through these (motion/frame_motion.h).
inline Extended drive_period(double drive_frequency, double pi) {
  return checked_divide(2 * Extended{pi}, drive_frequency);
}

inline bool phase_passed_period(const Pendulum& pendulum, double pi) {
  return Extended{pendulum.state(3)} * pendulum.drive_frequency > 2 * Extended{pi};
}

inline double phase_after_wrap(const Pendulum& pendulum, double pi) {
  return store(pendulum.state(3) - drive_period(pendulum.drive_frequency, pi));
}

}  // namespace vp
