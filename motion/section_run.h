#pragma once

#include "base/check_point.h"
#include "motion/motion_parameters.h"
#include "motion/poincare_section.h"
#include "motion/start_values.h"
#include "sim/pendulum.h"

namespace vp {

// The program's motion without its drawing or keys: the same start values
// (the experiment's, as the program would take them), frames of the same
// steps with the same stepper, the same wrap of the drive phase, and the
// section point at each wrap. For sweeps and for checks of the motion itself.
class SectionRun {
 public:
  SectionRun(const StartValues& start, double time_step);

  // Runs frames up to the next wrap of the drive phase and returns the state
  // where tau passed the drive period.
  SectionPoint next_section_point();
  // A new A from the next frame on, the motion carried on as it stands.
  void set_A(double A);
  // The angle moved by `by`, stored as the program stores a sum.
  void disturb_angle(double by);

 private:
  // True when the frame's wrap made a section point.
  bool run_frame(SectionPoint& point);

  StandaloneCheckPoints checks_;
  Pendulum pendulum_{3};
  PoincareSection section_;
};

}  // namespace vp
