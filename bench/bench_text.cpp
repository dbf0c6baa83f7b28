#include <benchmark/benchmark.h>

#include <memory>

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

}  // namespace
}  // namespace vp
