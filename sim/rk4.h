#pragma once

#include "base/check_point.h"
#include "sim/pendulum.h"
#include "sim/step_regions.h"

namespace vp {

// Advances pendulum.state by one classical fourth-order Runge-Kutta step of
// pendulum.time_step, calling compute_rates four times. Afterwards stage_state
// holds the input of the fourth stage, which the drawing of the next frame
// reads.
void rk4_step(Pendulum& pendulum, CheckPoints& checks);

}  // namespace vp
