#include <benchmark/benchmark.h>

#include <bit>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "display/number_format.h"

namespace vp {
namespace {

// The values A takes on its way up and down, and as many again spread over
// every finite exponent, so that both forms and every scaling path are timed.
std::vector<float> spread_of_values() {
  std::vector<float> values;
  double A = 0.25;
  for (int i = 0; i < 2048; ++i) {
    values.push_back(static_cast<float>(A));
    A = i < 1024 ? A * 1.01 : A / 1.01;
  }
  for (std::uint32_t i = 0; i < 2048; ++i) {
    const std::uint32_t exponent = i % 255;
    const std::uint32_t fraction = (i * 2654435761u) & 0x007F'FFFF;
    values.push_back(std::bit_cast<float>((exponent << 23) | fraction));
  }
  return values;
}

void format_number_spread(benchmark::State& state) {
  const std::vector<float> values = spread_of_values();
  for (auto _ : state) {
    for (const float value : values) {
      NumberText text = format_number(value);
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(format_number_spread);

// The C library's nearest equivalent, on the same values: what to beat.
void snprintf_7g_spread(benchmark::State& state) {
  const std::vector<float> values = spread_of_values();
  char text[32];
  for (auto _ : state) {
    for (const float value : values) {
      std::snprintf(text, sizeof text, "%.7g", static_cast<double>(value));
      benchmark::DoNotOptimize(text);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(values.size()));
}
BENCHMARK(snprintf_7g_spread);

}  // namespace
}  // namespace vp
