#include "sim/rk4.h"

#include <cstdint>

#include "real/real_arithmetic.h"

namespace vp {

namespace {

void stage_at_start(Pendulum& pendulum) {
  for (std::int16_t i = 1; i <= pendulum.state_count; ++i) {
    pendulum.stage_state(i) = store(pendulum.state(i));
  }
}

void stage_at_half(Pendulum& pendulum, const StateArray& k) {
  for (std::int16_t i = 1; i <= pendulum.state_count; ++i) {
    pendulum.stage_state(i) = store(checked_divide(k(i), 2) + pendulum.state(i));
  }
}

void stage_at_end(Pendulum& pendulum, const StateArray& k) {
  for (std::int16_t i = 1; i <= pendulum.state_count; ++i) {
    pendulum.stage_state(i) = store(Extended{pendulum.state(i)} + k(i));
  }
}

void store_increments(Pendulum& pendulum, StateArray& k) {
  for (std::int16_t i = 1; i <= pendulum.state_count; ++i) {
    k(i) = store(Extended{pendulum.rate(i)} * pendulum.time_step);
  }
}

// The weighted sum in exactly this grouping; since every increment of the
// drive phase is time_step, the phase then advances by time_step rounded once.
Extended weighted_increment(const Pendulum& pendulum, std::int16_t i) {
  const Extended sum =
      ((Extended{pendulum.k1(i)} + 2 * Extended{pendulum.k2(i)}) + 2 * Extended{pendulum.k3(i)}) +
      pendulum.k4(i);
  return checked_divide(sum, 6);
}

}  // namespace

void rk4_step(Pendulum& pendulum, CheckPoints& checks) {
  checks.check_point(rk4_region.step());
  stage_at_start(pendulum);
  checks.check_point(rk4_region.step());
  compute_rates(pendulum, checks);
  checks.check_point(rk4_region.step());
  store_increments(pendulum, pendulum.k1);

  checks.check_point(rk4_region.step());
  stage_at_half(pendulum, pendulum.k1);
  checks.check_point(rk4_region.step());
  compute_rates(pendulum, checks);
  checks.check_point(rk4_region.step());
  store_increments(pendulum, pendulum.k2);

  checks.check_point(rk4_region.step());
  stage_at_half(pendulum, pendulum.k2);
  checks.check_point(rk4_region.step());
  compute_rates(pendulum, checks);
  checks.check_point(rk4_region.step());
  store_increments(pendulum, pendulum.k3);

  checks.check_point(rk4_region.step());
  stage_at_end(pendulum, pendulum.k3);
  checks.check_point(rk4_region.step());
  compute_rates(pendulum, checks);
  checks.check_point(rk4_region.step());
  store_increments(pendulum, pendulum.k4);

  // The only loop with a check point in every pass: a break may stop the
  // step with some components advanced and the others not.
  checks.check_point(rk4_region.step());
  for (std::int16_t i = 1; i <= pendulum.state_count; ++i) {
    checks.check_point(rk4_region.step());
    pendulum.state(i) = store(weighted_increment(pendulum, i) + pendulum.state(i));
  }
}

}  // namespace vp
