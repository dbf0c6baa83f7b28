#include "sim/rk4.h"

#include <array>
#include <cstdint>

#include "real/real_arithmetic.h"

namespace vp {

namespace {

// Where a stage's rates are taken: at the start of the step, or half or all
// of the way along the increments of the stage before.
enum class StageInput : std::uint8_t { start, half_increment, whole_increment };

// The four stages: each sets stage_state from the increments of the one
// before (the first from state alone), takes the rates there and stores its
// own increments; each step of each stage has its own address.
struct Stage {
  StageInput input;
  StateArray Pendulum::*previous_increments;  // none for the first
  StateArray Pendulum::*increments;
  StepSite set_stage_site, rates_site, increments_site;
};

constexpr std::array<Stage, 4> stages{{
    {StageInput::start, nullptr, &Pendulum::k1, rk4_region.step(1), rk4_region.step(2),
     rk4_region.step(3)},
    {StageInput::half_increment, &Pendulum::k1, &Pendulum::k2, rk4_region.step(4),
     rk4_region.step(5), rk4_region.step(6)},
    {StageInput::half_increment, &Pendulum::k2, &Pendulum::k3, rk4_region.step(7),
     rk4_region.step(8), rk4_region.step(9)},
    {StageInput::whole_increment, &Pendulum::k3, &Pendulum::k4, rk4_region.step(10),
     rk4_region.step(11), rk4_region.step(12)},
}};
constexpr StepSite sum_site = rk4_region.step(13);
constexpr StepSite sum_pass_site = rk4_region.step(14);

// body(i) for i from 1 to state_count, the bound read once as the loop
// starts, as a counted loop reads it.
template <class Body>
void for_each_component(const Pendulum& pendulum, Body body) {
  const int count = pendulum.state_count;
  for (int i = 1; i <= count; ++i) body(i);
}

double stage_input(const Pendulum& pendulum, const Stage& stage, int i) {
  switch (stage.input) {
    case StageInput::start:
      break;
    case StageInput::half_increment:
      return store(checked_divide((pendulum.*stage.previous_increments)(i), 2) + pendulum.state(i));
    case StageInput::whole_increment:
      return store(Extended{pendulum.state(i)} + (pendulum.*stage.previous_increments)(i));
  }
  return store(pendulum.state(i));
}

void set_stage_state(Pendulum& pendulum, const Stage& stage) {
  for_each_component(pendulum,
                     [&](int i) { pendulum.stage_state(i) = stage_input(pendulum, stage, i); });
}

void store_increments(Pendulum& pendulum, StateArray& k) {
  for_each_component(pendulum,
                     [&](int i) { k(i) = store(Extended{pendulum.rate(i)} * pendulum.time_step); });
}

// The weighted sum in exactly this grouping; since every increment of the
// drive phase is time_step, the phase then advances by time_step rounded once.
Extended weighted_increment(const Pendulum& pendulum, int i) {
  const Extended sum =
      ((Extended{pendulum.k1(i)} + 2 * Extended{pendulum.k2(i)}) + 2 * Extended{pendulum.k3(i)}) +
      pendulum.k4(i);
  return checked_divide(sum, 6);
}

}  // namespace

void rk4_step(Pendulum& pendulum, CheckPoints& checks) {
  // Unrolled, so that each stage's input rule and arrays are constants and
  // its loop chooses nothing.
#pragma GCC unroll 4
  for (const Stage& stage : stages) {
    checks.check_point(stage.set_stage_site);
    set_stage_state(pendulum, stage);
    checks.check_point(stage.rates_site);
    compute_rates(pendulum, checks);
    checks.check_point(stage.increments_site);
    store_increments(pendulum, pendulum.*stage.increments);
  }

  // The only loop with a check point in every pass: a break may stop the
  // step with some components advanced and the others not.
  checks.check_point(sum_site);
  for_each_component(pendulum, [&](int i) {
    checks.check_point(sum_pass_site);
    pendulum.state(i) = store(weighted_increment(pendulum, i) + pendulum.state(i));
  });
}

}  // namespace vp
