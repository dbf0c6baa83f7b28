#pragma once

#include <cstdint>

#include "base/check_point.h"
#include "sim/pendulum.h"

namespace vp {

// One frame's motion, as the program runs it and as every run of the motion
// without the program (the sweep's, a section run's) runs it again: the clamp
// of A (motion/amplitude_limit.h), the frame's steps, then the wrap of the
// drive phase, in that order. The program draws, reads a key, acts on it and
// shows A between them; a run without the program does nothing between.
//
// The check points before their steps are the caller's to name: the
// program's stand at the addresses of its frame; a run outside the program,
// whose check points nothing ever stops, leaves them unnamed.

struct FrameStepSites {
  StepSite counting;      // before the count of steps begins
  StepSite counter_test;  // before each test of the counter
  StepSite step;          // before each rk4_step
};

// rk4_step once for each value of a real counter that runs from 1 while it
// is at most steps_per_frame converted to a real.
void take_steps(Pendulum& pendulum, std::int16_t steps_per_frame, CheckPoints& checks,
                const FrameStepSites& sites = {});

struct PhaseWrapSites {
  StepSite test;  // before tau is compared with the drive period
  StepSite wrap;  // before the period is taken off
};

// Once drive_frequency * tau passes 2 pi, one drive period is taken off tau;
// only state is wrapped, stage_state keeps its value.
void wrap_phase(Pendulum& pendulum, double pi, CheckPoints& checks,
                const PhaseWrapSites& sites = {});

}  // namespace vp
