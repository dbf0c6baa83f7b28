// The cost of the checked simulation (stores through the rounding rules,
// checked indices, check points) against a floor: the same arithmetic in the
// same order on plain locals and arrays, with nothing checked.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>

#include "base/check_point.h"
#include "base/requests.h"
#include "sim/pendulum.h"
#include "sim/real_arithmetic.h"
#include "sim/rk4.h"

namespace {

using vp::Extended;

vp::Pendulum start_pendulum() {
  vp::Pendulum pendulum(3);
  pendulum.state(1) = 0.1;
  pendulum.damping = 0.4;
  pendulum.drive_frequency = 2;
  pendulum.A = 0.25;
  pendulum.time_step = 0.003;
  return pendulum;
}

struct PlainPendulum {
  double state[3] = {0.1, 0, 0};
  double stage_state[3] = {};
  double rate[3] = {};
  double k1[3] = {}, k2[3] = {}, k3[3] = {}, k4[3] = {};
  double A = 0.25, damping = 0.4, drive_frequency = 2, time_step = 0.003;
};

void plain_rates(PlainPendulum& p) {
  p.rate[0] = p.stage_state[1];
  const Extended acceleration_p = -Extended{p.damping} * p.stage_state[1];
  Extended q = std::pow(Extended{p.drive_frequency}, 2.0L);
  q = q * p.A;
  const Extended c = std::cos(Extended{p.stage_state[2]} * p.drive_frequency);
  Extended s = q * c;
  s = s + 1;
  s = s * std::sin(Extended{p.stage_state[0]});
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

void compute_rates(benchmark::State& bench) {
  vp::Requests requests;
  vp::CheckPoints checks(requests);
  vp::Pendulum pendulum = start_pendulum();
  pendulum.stage_state(1) = 0.1;
  for (auto _ : bench) {
    vp::compute_rates(pendulum, checks);
    benchmark::DoNotOptimize(pendulum);
  }
}

void compute_rates_floor(benchmark::State& bench) {
  PlainPendulum pendulum;
  pendulum.stage_state[0] = 0.1;
  for (auto _ : bench) {
    plain_rates(pendulum);
    benchmark::DoNotOptimize(pendulum);
  }
}

void rk4_step(benchmark::State& bench) {
  vp::Requests requests;
  vp::CheckPoints checks(requests);
  vp::Pendulum pendulum = start_pendulum();
  for (auto _ : bench) {
    vp::rk4_step(pendulum, checks);
    benchmark::DoNotOptimize(pendulum);
  }
}

void rk4_step_floor(benchmark::State& bench) {
  PlainPendulum pendulum;
  for (auto _ : bench) {
    plain_step(pendulum);
    benchmark::DoNotOptimize(pendulum);
  }
}

void frame_of_four_steps(benchmark::State& bench) {
  vp::Requests requests;
  vp::CheckPoints checks(requests);
  vp::Pendulum pendulum = start_pendulum();
  for (auto _ : bench) {
    for (int step = 0; step < 4; ++step) vp::rk4_step(pendulum, checks);
    benchmark::DoNotOptimize(pendulum);
  }
}

void frame_of_four_steps_floor(benchmark::State& bench) {
  PlainPendulum pendulum;
  for (auto _ : bench) {
    for (int step = 0; step < 4; ++step) plain_step(pendulum);
    benchmark::DoNotOptimize(pendulum);
  }
}

}  // namespace

BENCHMARK(compute_rates);
BENCHMARK(compute_rates_floor);
BENCHMARK(rk4_step);
BENCHMARK(rk4_step_floor);
BENCHMARK(frame_of_four_steps);
BENCHMARK(frame_of_four_steps_floor);
