#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <utility>
#include <vector>

#include "display/drawing.h"
#include "display/graphics.h"
#include "testing/fake_host.h"

namespace vp {
namespace {

// The display of a host that shows nothing, in the graphics mode.
struct Screen {
  Screen() { graphics.set_graphics_mode(); }
  void set_program_screen() {
    graphics.set_viewport(180, 17, 595, 330, 0, 14);
    graphics.set_world_window(-1.5f, -1.5f, 1.5f, 1.5f);
  }

  Requests requests;
  testing_support::FakeHost host{requests};
  FrameBuffer& frame_buffer = host.display().frame_buffer;
  Graphics& graphics = host.display().graphics;
};

// What a fill of the whole screen is measured against: one byte store per pixel.
void plain_fill_of_the_screen(benchmark::State& state) {
  Screen display;
  std::uint8_t colour = 0;
  for (auto _ : state) {
    colour ^= 9;
    for (int y = 0; y < screen_height; ++y)
      std::memset(display.frame_buffer.row(y).data(), colour, screen_width);
    benchmark::DoNotOptimize(display.frame_buffer.pixels().data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * screen_width * screen_height);
}
BENCHMARK(plain_fill_of_the_screen);

void flood_fill_of_the_screen(benchmark::State& state) {
  Screen display;
  int colour = 0;
  for (auto _ : state) {
    colour ^= 9;
    flood_fill(display.graphics, IntPoint{1, 1}, colour);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * screen_width * screen_height);
}
BENCHMARK(flood_fill_of_the_screen);

// The pivot, the bob and the rod, each frame at a fresh place so that both
// fills have their inside to paint: the pivot on a grid, the bob swinging
// round it. Every 256 frames the picture is cleared outside the timing.
void pendulum_frame(benchmark::State& state) {
  Screen display;
  display.set_program_screen();
  constexpr int places = 256;
  std::vector<std::pair<RealPoint, RealPoint>> frames;
  for (int i = 0; i < places; ++i) {
    const RealPoint pivot{-0.5f + 0.06f * static_cast<float>(i % 16),
                          -0.5f + 0.08f * static_cast<float>(i / 16)};
    const double angle = 2 * 3.14159265358979 * i / places;
    frames.push_back({pivot,
                      {pivot.x + static_cast<float>(std::sin(angle)),
                       pivot.y - static_cast<float>(std::cos(angle))}});
  }
  int frame = 0;
  for (auto _ : state) {
    const auto& [pivot, bob] = frames[static_cast<std::size_t>(frame)];
    draw_circle(display.graphics, pivot, 0.02f, 9);
    flood_fill(display.graphics, pivot, 9);
    draw_circle(display.graphics, bob, 0.0075f, 14);
    flood_fill(display.graphics, bob, 14);
    draw_line(display.graphics, pivot, bob, 8);
    benchmark::ClobberMemory();
    if (++frame == places) {
      state.PauseTiming();
      display.graphics.clear_viewport();
      frame = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(pendulum_frame);

void clear_viewport(benchmark::State& state) {
  Screen display;
  display.set_program_screen();
  for (auto _ : state) {
    display.graphics.clear_viewport();
    benchmark::ClobberMemory();
  }
}
BENCHMARK(clear_viewport);

}  // namespace
}  // namespace vp
