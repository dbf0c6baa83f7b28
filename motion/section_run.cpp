#include "motion/section_run.h"

#include <optional>

#include "motion/drive_phase.h"
#include "motion/start_values.h"
#include "sim/rk4.h"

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
  section_.follow(sample_of(pendulum_));
}

SectionPoint SectionRun::next_section_point() {
  SectionPoint point;
  while (!run_frame(point)) {
  }
  return point;
}

bool SectionRun::run_frame(SectionPoint& point) {
  for (std::int16_t step = 1; step <= start_steps_per_frame; ++step)
    rk4_step(pendulum_, checks_.points());
  if (phase_passed_period(pendulum_, program_pi)) {
    pendulum_.state(3) = phase_after_wrap(pendulum_, program_pi);
  }
  const std::optional<SectionPoint> found = section_.follow(sample_of(pendulum_));
  if (found) point = *found;
  return found.has_value();
}

}  // namespace vp
