// The cost of the checked simulation (stores through the rounding rules,
// checked indices, check points) against a floor: the same arithmetic in the
// same order on plain locals and arrays, with nothing checked.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "real/power.h"
#include "real/real_arithmetic.h"
#include "real/sine_cosine.h"
#include "sim/pendulum.h"
#include "sim/rk4.h"
#include "testing/sim_fixtures.h"

namespace {

using vp::Extended;

// The same start as the program's, in plain arrays indexed from 0.
struct PlainPendulum {
  double state[3] = {0.1, 0, 0};
  double stage_state[3] = {};
  double rate[3] = {};
  double k1[3] = {}, k2[3] = {}, k3[3] = {}, k4[3] = {};
  double A = 0.25, damping = 0.4, drive_frequency = 2, time_step = 0.003;
  // What the program keeps between stages (sim/pendulum.h): the drive's
  // factor for the whole run, its cosine while its argument stays (none of
  // this run's arguments is negative).
  Extended drive_factor = vp::power(drive_frequency, 2.0) * A;
  Extended cosine_argument = -1, drive_cosine = 0;
};

void plain_rates(PlainPendulum& p) {
  p.rate[0] = p.stage_state[1];
  const Extended acceleration_p = -Extended{p.damping} * p.stage_state[1];
  const Extended argument = Extended{p.stage_state[2]} * p.drive_frequency;
  if (!(argument == p.cosine_argument)) {
    p.drive_cosine = vp::cosine(argument);
    p.cosine_argument = argument;
  }
  Extended s = p.drive_factor * p.drive_cosine;
  s = s + 1;
  s = s * vp::sine(p.stage_state[0]);
  p.rate[1] = static_cast<double>(acceleration_p - s);
  p.rate[2] = 1;
}

void plain_increments(PlainPendulum& p, double (&k)[3]) {
  for (int i = 0; i < 3; ++i) k[i] = static_cast<double>(Extended{p.rate[i]} * p.time_step);
}

void plain_step(PlainPendulum& p) {
  for (int i = 0; i < 3; ++i) p.stage_state[i] = p.state[i];
  plain_rates(p);
  plain_increments(p, p.k1);
  for (int i = 0; i < 3; ++i) p.stage_state[i] = static_cast<double>(p.k1[i] / 2.0L + p.state[i]);
  plain_rates(p);
  plain_increments(p, p.k2);
  for (int i = 0; i < 3; ++i) p.stage_state[i] = static_cast<double>(p.k2[i] / 2.0L + p.state[i]);
  plain_rates(p);
  plain_increments(p, p.k3);
  for (int i = 0; i < 3; ++i)
    p.stage_state[i] = static_cast<double>(Extended{p.state[i]} + p.k3[i]);
  plain_rates(p);
  plain_increments(p, p.k4);
  for (int i = 0; i < 3; ++i) {
    const Extended sum =
        ((Extended{p.k1[i]} + 2 * Extended{p.k2[i]}) + 2 * Extended{p.k3[i]}) + p.k4[i];
    p.state[i] = static_cast<double>(sum / 6 + p.state[i]);
  }
}

// The program's pendulum, stepped through the checked routines.
struct Checked {
  vp::testing::Checks checks;
  vp::Pendulum pendulum = vp::testing::start_pendulum();

  void rates() { vp::compute_rates(pendulum, checks.points); }
  void step() { vp::rk4_step(pendulum, checks.points); }
};

struct Floor {
  PlainPendulum pendulum;

  void rates() { plain_rates(pendulum); }
  void step() { plain_step(pendulum); }
};

template <class Model>
void compute_rates(benchmark::State& bench) {
  Model model;
  model.step();  // so that the rates are taken at a stage of a run, not at all zeros
  for (auto _ : bench) {
    model.rates();
    benchmark::DoNotOptimize(model);
  }
}

template <class Model>
void rk4_step(benchmark::State& bench) {
  Model model;
  for (auto _ : bench) {
    model.step();
    benchmark::DoNotOptimize(model);
  }
}

template <class Model>
void frame_of_four_steps(benchmark::State& bench) {
  Model model;
  for (auto _ : bench) {
    for (int step = 0; step < 4; ++step) model.step();
    benchmark::DoNotOptimize(model);
  }
}

// The drive's cosine at the last stage's phase, where the picture's pivot is
// drawn after a step: served by what the rates kept, beside formed afresh.
template <bool kept>
void pivot_drive_cosine(benchmark::State& bench) {
  Checked model;
  model.step();
  const vp::Pendulum& pendulum = model.pendulum;
  for (auto _ : bench) {
    const Extended argument = Extended{pendulum.stage_state(3)} * pendulum.drive_frequency;
    benchmark::DoNotOptimize(kept ? vp::drive_cosine(pendulum, argument) : vp::cosine(argument));
  }
}

}  // namespace

BENCHMARK_TEMPLATE(pivot_drive_cosine, true);
BENCHMARK_TEMPLATE(pivot_drive_cosine, false);
BENCHMARK_TEMPLATE(compute_rates, Checked);
BENCHMARK_TEMPLATE(compute_rates, Floor);
BENCHMARK_TEMPLATE(rk4_step, Checked);
BENCHMARK_TEMPLATE(rk4_step, Floor);
BENCHMARK_TEMPLATE(frame_of_four_steps, Checked);
BENCHMARK_TEMPLATE(frame_of_four_steps, Floor);
