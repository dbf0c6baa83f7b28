// Bifurcation sweep throughput in drive periods per second, by thread count:
// the independent runs should scale with the cores.
#include <benchmark/benchmark.h>

#include <thread>

#include "sweep/sweep_runner.h"

namespace {

// Enough runs that every thread count up to the machine's gets an even share
// of several, short enough that one thread takes about a second.
vp::SweepSettings bench_settings() {
  vp::SweepSettings settings;
  settings.from = 0;
  settings.to = 0.55;
  settings.count = 60;
  settings.settle_periods = 5;
  settings.plotted_periods = 5;
  return settings;
}

void BM_Sweep(benchmark::State& state) {
  const vp::SweepSettings settings = bench_settings();
  const auto threads = static_cast<unsigned>(state.range(0));
  const vp::Requests no_requests;
  for (auto _ : state) {
    vp::SweepOutcome outcome = vp::run_sweep(settings, threads, no_requests, [](std::int64_t) {});
    benchmark::DoNotOptimize(outcome);
  }
  const std::int64_t periods =
      std::int64_t{settings.count} * (settings.settle_periods + settings.plotted_periods);
  state.SetItemsProcessed(state.iterations() * periods);
  state.counters["periods_per_second"] = benchmark::Counter(
      static_cast<double>(state.iterations() * periods), benchmark::Counter::kIsRate);
}

void thread_counts(benchmark::internal::Benchmark* bench) {
  const auto cores = static_cast<int>(std::max(std::thread::hardware_concurrency(), 1u));
  for (const int threads : {1, 2, 4}) {
    if (threads < cores) bench->Arg(threads);
  }
  bench->Arg(cores);
}

BENCHMARK(BM_Sweep)->Apply(thread_counts)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
