#pragma once

#include "base/check_point.h"
#include "base/step_site.h"
#include "sim/pendulum.h"

namespace vp {

// The stepper's steps; like the rate function's, they follow the numbered
// line 6 in program order.
inline constexpr CodeRegion rk4_region{0x0C00, 6};

// Advances pendulum.state by one classical fourth-order Runge-Kutta step of
// pendulum.time_step, calling compute_rates four times. Afterwards stage_state
// holds the input of the fourth stage, which the drawing of the next frame
// reads.
void rk4_step(Pendulum& pendulum, CheckPoints& checks);

}  // namespace vp
