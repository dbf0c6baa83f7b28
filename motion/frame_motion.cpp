/*
 * Advances one frame of motion in place on the caller's pendulum: first the integration steps,
 * then, once they are done, the drive phase wrap.
 */
#include "motion/frame_motion.h"

#include "motion/drive_phase.h"
#include "real/real_arithmetic.h"
#include "sim/rk4.h"

namespace vp {

void take_steps(Pendulum& pendulum, std::int16_t steps_per_frame, CheckPoints& checks,
                const FrameStepSites& sites) {
  checks.check_point(sites.counting);
  const double last = static_cast<double>(steps_per_frame);
  // With steps_per_frame 4 the counter is tested at 1 to 5 and four steps run; with zero or less,
  // one test and no step.
  for (double counter = 1;; counter = store(Extended{counter} + 1)) {
    checks.check_point(sites.counter_test);
    if (!(counter <= last)) break;
    checks.check_point(sites.step);
    rk4_step(pendulum, checks);
  }
}

void wrap_phase(Pendulum& pendulum, double pi, CheckPoints& checks, const PhaseWrapSites& sites) {
  checks.check_point(sites.test);
  if (phase_passed_period(pendulum, pi)) {
    checks.check_point(sites.wrap);
    pendulum.state(3) = phase_after_wrap(pendulum, pi);
  }
}

}  // namespace vp
