#pragma once

#include <cstdint>

#include "base/check_point.h"
#include "real/extended.h"
#include "sim/state_array.h"
#include "sim/step_regions.h"

namespace vp {

// Terms of the rates formed from values that change far less often than
// the rates are taken, kept with the values they were formed from so that
// they are formed again only when those change: the same bits, for less.
struct KeptRateTerms {
  bool drive_factor_kept = false;
  double A = 0, drive_frequency = 0;
  Extended drive_factor{};  // drive_frequency^2 A
  bool drive_cosine_kept = false;
  Extended cosine_argument{}, drive_cosine{};
};

// The pendulum's state arrays and parameters, alive for the whole run. The
// arrays are indexed 1 to state_count: 1 the angle from the downward vertical,
// 2 the angular velocity, 3 the drive phase time. Allocation failure surfaces
// as std::bad_alloc from the constructor.
struct Pendulum {
  explicit Pendulum(std::int16_t count);

  std::int16_t state_count;
  StateArray state, stage_state, rate, k1, k2, k3, k4;
  double A = 0;
  double damping = 0;
  double drive_frequency = 0;
  double time_step = 0;
  KeptRateTerms kept;
};

// cos(argument): the drive's cosine the rates last took when they took it
// at this argument (the picture's pivot, drawn at the last stage's phase),
// formed afresh otherwise; the same bits either way.
Extended drive_cosine(const Pendulum& pendulum, Extended argument);

// The time derivatives of stage_state into rate: a damped pendulum whose pivot
// height is -A cos(drive_frequency * tau), seen from the moving pivot.
void compute_rates(Pendulum& pendulum, CheckPoints& checks);

}  // namespace vp
