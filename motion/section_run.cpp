/*
 * Runs the motion frame by frame on a pendulum of its own and passes each finished frame to the
 * section, which yields a point when the drive phase wrapped. Changes to A or the angle also
 * restart the section, so its next curve begins from the changed state.
 */
#include "motion/section_run.h"

#include <optional>

#include "motion/amplitude_limit.h"
#include "motion/frame_motion.h"
#include "motion/start_values.h"
#include "real/real_arithmetic.h"

namespace vp {

SectionRun::SectionRun(const StartValues& start, double time_step)
    : section_(motion_parameters_of(start)) {
  pendulum_.state(1) = start.angle;
  pendulum_.state(2) = start.angular_velocity;
  pendulum_.state(3) = start_drive_phase;
  pendulum_.damping = start.damping;
  pendulum_.drive_frequency = start.drive_frequency;
  pendulum_.A = start.A;
  pendulum_.time_step = time_step;
  // The section needs the frame before the first wrap: the start itself.
  section_.start_from(sample_of(pendulum_));
}

SectionPoint SectionRun::next_section_point() {
  SectionPoint point;
  // Returns only once a frame yields a point, so the drive has to complete a period.
  while (!run_frame(point)) {
  }
  return point;
}

void SectionRun::set_A(double A) {
  pendulum_.A = A;
  section_.start_from(sample_of(pendulum_));
}

void SectionRun::disturb_angle(double by) {
  pendulum_.state(1) = store(Extended{pendulum_.state(1)} + by);
  section_.start_from(sample_of(pendulum_));
}

// The program's frame without its drawing, key and readout.
bool SectionRun::run_frame(SectionPoint& point) {
  // The section applies this same clamp to the previous sample's A when it works out the frame's
  // rates, so the two must agree.
  pendulum_.A = amplitude_in_force(pendulum_.A);
  take_steps(pendulum_, start_steps_per_frame, checks_.points());
  wrap_phase(pendulum_, program_pi, checks_.points());
  const std::optional<SectionPoint> found = section_.follow(sample_of(pendulum_));
  if (found) point = *found;
  return found.has_value();
}

}  // namespace vp
