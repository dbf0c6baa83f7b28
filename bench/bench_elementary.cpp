// Our sine, cosine and power against the C library's long double ones, side
// by side: on the arguments the program itself passes (sampled once a frame
// over the first 20,000 frames of the default run) and on random arguments.
#include <benchmark/benchmark.h>

#include <cmath>
#include <iostream>
#include <random>
#include <sstream>
#include <vector>

#include "host/files/atomic_file.h"
#include "host/headless/headless_host.h"
#include "host/script/key_script.h"
#include "program/session.h"
#include "real/power.h"
#include "real/sine_cosine.h"
#include "testing/still_view.h"

namespace {

using vp::Extended;

// Both lists are filled together, one entry a frame, so equal indexes belong to the same frame.
struct ProgramArguments {
  std::vector<Extended> angles;  // what sine gets: state(1)
  std::vector<Extended> phases;  // what cosine gets: state(3) x drive_frequency
};

// The static local makes the 20,000-frame run happen once, on the first call; later benchmarks
// reuse the same lists.
const ProgramArguments& program_arguments() {
  static const ProgramArguments arguments = [] {
    // The wait is far longer than the sampling, so that the script does not run out while frames
    // are still being taken.
    std::istringstream script("key x y\nwait 1000000000\n");
    std::ostringstream transcript;
    vp::Requests requests;
    vp::testing::StillView view;
    vp::Recorders recorders(std::cerr, {}, vp::SavedFileNotice::none);
    vp::HeadlessHost host(vp::parse_key_script(script, "bench", vp::why_target_is_unwritable),
                          transcript, requests, view, recorders);
    vp::Session session(host);
    vp::Program& program = session.start_up();
    ProgramArguments recorded;
    // Each sample is read after its frame has run, so the first entry is the state at the end of
    // frame one, not the starting state.
    for (int frame = 0; frame < 20'000; ++frame) {
      program.run_frame();
      const vp::Pendulum& pendulum = program.pendulum();
      recorded.angles.push_back(pendulum.state(1));
      // Widened before multiplying, so that the product is formed in Extended and not first
      // rounded to a narrower type.
      recorded.phases.push_back(Extended{pendulum.state(3)} * pendulum.drive_frequency);
    }
    return recorded;
  }();
  return arguments;
}

// The fixed seed gives the same 4096 fractions on every call and every run, so timings stay
// comparable and the ranges differ only in scale. A fraction of 0.75 over -1024 to 1024 becomes
// -1024 + 2048 x 0.75 = 512.
std::vector<Extended> uniform(Extended low, Extended high) {
  std::mt19937_64 random(1);
  std::uniform_real_distribution<double> fraction(0, 1);
  std::vector<Extended> arguments(4096);
  for (Extended& x : arguments) x = low + (high - low) * Extended{fraction(random)};
  return arguments;
}

// One iteration walks the whole list. Counting items as iterations times list size gives a rate
// per call, so lists of 20,000 and 4096 arguments can be compared.
template <class Function>
void over(benchmark::State& state, const std::vector<Extended>& arguments, Function function) {
  for (auto _ : state) {
    for (const Extended x : arguments) benchmark::DoNotOptimize(function(x));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(arguments.size()));
}

// The four wrappers share one signature, so the loop above is instantiated once and both sides of
// a comparison go through the same code.
Extended ours_sine(Extended x) {
  return vp::sine(x);
}
Extended ours_cosine(Extended x) {
  return vp::cosine(x);
}
Extended library_sine(Extended x) {
  return sinl(x);
}
Extended library_cosine(Extended x) {
  return cosl(x);
}

// Each benchmark's name says which function and which arguments.
BENCHMARK_CAPTURE(over, sine_program_ours, program_arguments().angles, ours_sine);
// The macro puts the call in a lambda, so program_arguments() is evaluated when the benchmark
// runs, before the timed loop starts. A filtered run that leaves these four out never pays for the
// sampling.
BENCHMARK_CAPTURE(over, sine_program_library, program_arguments().angles, library_sine);
BENCHMARK_CAPTURE(over, cosine_program_ours, program_arguments().phases, ours_cosine);
BENCHMARK_CAPTURE(over, cosine_program_library, program_arguments().phases, library_cosine);

// Just inside a quarter of pi (0.7853...). Unlike the program's arguments, these three lists are
// built at start-up, whichever benchmarks are chosen.
const std::vector<Extended> within_quarter_pi = uniform(-0.785L, 0.785L);
// Up to about 163 full turns either way, so most arguments lie far outside the first turn.
const std::vector<Extended> up_to_1024 = uniform(-1024, 1024);
// The hexadecimal literal is exactly 2147483648, some 342 million turns.
const std::vector<Extended> up_to_2_to_31 = uniform(-0x1p31L, 0x1p31L);

BENCHMARK_CAPTURE(over, sine_within_quarter_pi_ours, within_quarter_pi, ours_sine);
BENCHMARK_CAPTURE(over, sine_within_quarter_pi_library, within_quarter_pi, library_sine);
BENCHMARK_CAPTURE(over, cosine_within_quarter_pi_ours, within_quarter_pi, ours_cosine);
BENCHMARK_CAPTURE(over, cosine_within_quarter_pi_library, within_quarter_pi, library_cosine);
BENCHMARK_CAPTURE(over, sine_up_to_1024_ours, up_to_1024, ours_sine);
BENCHMARK_CAPTURE(over, sine_up_to_1024_library, up_to_1024, library_sine);
BENCHMARK_CAPTURE(over, cosine_up_to_1024_ours, up_to_1024, ours_cosine);
BENCHMARK_CAPTURE(over, cosine_up_to_1024_library, up_to_1024, library_cosine);
BENCHMARK_CAPTURE(over, sine_up_to_2_to_31_ours, up_to_2_to_31, ours_sine);
BENCHMARK_CAPTURE(over, sine_up_to_2_to_31_library, up_to_2_to_31, library_sine);
BENCHMARK_CAPTURE(over, cosine_up_to_2_to_31_ours, up_to_2_to_31, ours_cosine);
BENCHMARK_CAPTURE(over, cosine_up_to_2_to_31_library, up_to_2_to_31, library_cosine);

// The program's one power: drive_frequency squared.
void power_two_squared_ours(benchmark::State& state) {
  Extended base = 2;
  for (auto _ : state) {
    // Makes the compiler assume that base may have changed; otherwise it could compute the power
    // once, or at build time, and the loop would time nothing.
    benchmark::DoNotOptimize(base);
    benchmark::DoNotOptimize(vp::power(base, 2.0));
  }
}
void power_two_squared_library(benchmark::State& state) {
  Extended base = 2;
  for (auto _ : state) {
    benchmark::DoNotOptimize(base);
    // 2.0L and the 2.0 of the other benchmark are the same value, exact in binary, so both sides
    // do the same sum.
    benchmark::DoNotOptimize(powl(base, 2.0L));
  }
}
BENCHMARK(power_two_squared_ours);
BENCHMARK(power_two_squared_library);

// A power with a fractional exponent takes the logarithm's path.
void power_fractional_ours(benchmark::State& state) {
  Extended base = 3;
  for (auto _ : state) {
    benchmark::DoNotOptimize(base);
    benchmark::DoNotOptimize(vp::power(base, 0.3));
  }
}
void power_fractional_library(benchmark::State& state) {
  Extended base = 3;
  for (auto _ : state) {
    benchmark::DoNotOptimize(base);
    benchmark::DoNotOptimize(powl(base, 0.3L));
  }
}
BENCHMARK(power_fractional_ours);
BENCHMARK(power_fractional_library);

}  // namespace
