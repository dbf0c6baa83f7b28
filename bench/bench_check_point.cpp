// A check point with nothing pending, beside the same loop without it: the
// difference is what every step of the program pays.
#include <benchmark/benchmark.h>

#include "base/check_point.h"

namespace {

constexpr vp::CodeRegion bench_region{0x0100, 1};

struct NothingToTake final : vp::PendingRequests {
  void take_requests() override {}
};

void empty_loop(benchmark::State& state) {
  int steps = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(++steps);
  }
}
BENCHMARK(empty_loop);

void check_point_with_nothing_pending(benchmark::State& state) {
  vp::Requests requests;
  NothingToTake handler;
  vp::CheckPoints checks(requests, handler);
  int steps = 0;
  for (auto _ : state) {
    checks.check_point(bench_region.step(1));
    benchmark::DoNotOptimize(++steps);
  }
  benchmark::DoNotOptimize(checks.last_site());
}
BENCHMARK(check_point_with_nothing_pending);

}  // namespace
