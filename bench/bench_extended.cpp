// The software extended type beside the x87 unit, operation by operation,
// on the same operands: what a program that carries its reals in software
// pays for each. Whole frames with each type are bench_program in a build
// with and without VP_SOFT_EXTENDED (README, Benchmarks).
#include <benchmark/benchmark.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "real/native_extended.h"
#include "real/soft_extended.h"

namespace {

using vp::SoftExtended;

// Doubles of the sizes the program's state and increments have.
constexpr std::size_t operand_count = 1024;
std::array<double, operand_count> operands() {
  std::array<double, operand_count> values{};
  std::uint64_t state = 0x2545F4914F6CDD1D;
  for (double& value : values) {
    state ^= state << 13;
    state ^= state >> 7;
    state ^= state << 17;
    value = (static_cast<double>(state >> 11) * 0x1p-53 - 0.5) * 8;
  }
  return values;
}
const std::array<double, operand_count> doubles = operands();

template <class Real, class Operation>
void each_pair(benchmark::State& state, Operation operation) {
  std::array<Real, operand_count> reals{};
  for (std::size_t i = 0; i < operand_count; ++i) reals[i] = Real(doubles[i]);
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(operation(reals[i], reals[(i + 1) % operand_count]));
    i = (i + 1) % operand_count;
  }
}

template <class Real>
void add(benchmark::State& state) {
  each_pair<Real>(state, [](Real a, Real b) { return a + b; });
}
template <class Real>
void subtract(benchmark::State& state) {
  each_pair<Real>(state, [](Real a, Real b) { return a - b; });
}
template <class Real>
void multiply(benchmark::State& state) {
  each_pair<Real>(state, [](Real a, Real b) { return a * b; });
}
template <class Real>
void divide(benchmark::State& state) {
  each_pair<Real>(state, [](Real a, Real b) { return a / b; });
}
// The program halves increments at every step: a power of two divides
// exactly, apart from other divisors.
template <class Real>
void halve(benchmark::State& state) {
  each_pair<Real>(state, [](Real a, Real) { return a / Real(2); });
}
// It divides each Runge-Kutta sum by 6, which the software type does by a
// multiplication.
template <class Real>
void divide_by_six(benchmark::State& state) {
  each_pair<Real>(state, [](Real a, Real) { return a / Real(6); });
}
// Every double the program reads is widened first, and every result is
// narrowed to be stored.
template <class Real>
void widen(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(Real(doubles[i]));
    i = (i + 1) % operand_count;
  }
}
template <class Real>
void narrow(benchmark::State& state) {
  each_pair<Real>(state, [](Real a, Real) { return static_cast<double>(a); });
}
template <class Real>
void compare(benchmark::State& state) {
  each_pair<Real>(state, [](Real a, Real b) { return a < b; });
}

BENCHMARK(add<long double>);
BENCHMARK(add<SoftExtended>);
BENCHMARK(subtract<long double>);
BENCHMARK(subtract<SoftExtended>);
BENCHMARK(multiply<long double>);
BENCHMARK(multiply<SoftExtended>);
BENCHMARK(divide<long double>);
BENCHMARK(divide<SoftExtended>);
BENCHMARK(halve<long double>);
BENCHMARK(halve<SoftExtended>);
BENCHMARK(divide_by_six<long double>);
BENCHMARK(divide_by_six<SoftExtended>);
BENCHMARK(widen<long double>);
BENCHMARK(widen<SoftExtended>);
BENCHMARK(narrow<long double>);
BENCHMARK(narrow<SoftExtended>);
BENCHMARK(compare<long double>);
BENCHMARK(compare<SoftExtended>);

}  // namespace
