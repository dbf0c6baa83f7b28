#include <benchmark/benchmark.h>

#include <array>
#include <memory>

#include "display/number_format.h"
#include "display/text.h"

namespace vp {
namespace {

// One line of the side panel, as the program prints it: placed, then printed.
void print_panel_line(benchmark::State& state) {
  auto frame_buffer = std::make_unique<FrameBuffer>();
  TextState text_state;
  Text text(*frame_buffer, text_state);
  text.set_text_colour(13);
  for (auto _ : state) {
    text.locate_text(9, 2);
    text.print_line("While animation is   ");
    benchmark::DoNotOptimize(frame_buffer->pixels().data());
  }
  state.SetItemsProcessed(state.iterations() * 21);
}
BENCHMARK(print_panel_line);

// The readout of A as every frame prints it: placed, then the number's line,
// for values of both lengths the readout shows.
void print_readout_of_A(benchmark::State& state) {
  auto frame_buffer = std::make_unique<FrameBuffer>();
  TextState text_state;
  Text text(*frame_buffer, text_state);
  text.set_text_colour(14);
  const std::array<float, 4> values{0.25f, 0.2525f, 0.1855f, 0.55f};
  std::size_t next = 0;
  std::int64_t characters = 0;
  for (auto _ : state) {
    text.locate_text(3, 6);
    characters += static_cast<std::int64_t>(print_number_line(text, values[next]));
    next = (next + 1) % values.size();
    benchmark::DoNotOptimize(frame_buffer->pixels().data());
  }
  state.SetItemsProcessed(characters);
}
BENCHMARK(print_readout_of_A);

}  // namespace
}  // namespace vp
