#pragma once

// A frame buffer with its graphics state on a fake platform, and the pixel-set
// helpers the graphics and drawing tests compare with.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <ostream>
#include <set>
#include <utility>

#include "base/run_error.h"
#include "display/graphics.h"
#include "testing/fake_host.h"

namespace vp {

inline void PrintTo(const Pixel& pixel, std::ostream* out) {
  *out << "(" << pixel.x << ", " << pixel.y << ")";
}

namespace testing_support {

// (x, y) pairs, ordered, so that a failing comparison lists the pixels.
using PixelSet = std::set<std::pair<int, int>>;

inline PixelSet pixels_of_colour(const FrameBuffer& frame_buffer, std::uint8_t colour) {
  PixelSet pixels;
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      if (frame_buffer.at(x, y) == colour) pixels.emplace(x, y);
    }
  }
  return pixels;
}

inline bool every_pixel_is(const FrameBuffer& frame_buffer, std::uint8_t colour) {
  return std::ranges::all_of(frame_buffer.pixels(),
                             [colour](std::uint8_t p) { return p == colour; });
}

inline PixelSet changed_pixels(const FrameBuffer& before, const FrameBuffer& after) {
  PixelSet pixels;
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      if (before.at(x, y) != after.at(x, y)) pixels.emplace(x, y);
    }
  }
  return pixels;
}

// Every pixel of the rectangle, corners included.
inline PixelSet rectangle_pixels(int left, int top, int right, int bottom) {
  PixelSet pixels;
  for (int y = top; y <= bottom; ++y) {
    for (int x = left; x <= right; ++x) pixels.emplace(x, y);
  }
  return pixels;
}

inline PixelSet offset_pixels(Pixel centre, std::initializer_list<std::pair<int, int>> offsets) {
  PixelSet pixels;
  for (const auto& [dx, dy] : offsets) pixels.emplace(centre.x + dx, centre.y + dy);
  return pixels;
}

// The outline and inside of the radius-3 ring, as offsets from its centre.
inline constexpr std::initializer_list<std::pair<int, int>> ring_of_radius_3 = {
    {-1, -2}, {0, -2}, {1, -2}, {-3, -1}, {-2, -1}, {2, -1}, {3, -1}, {-3, 0},
    {3, 0},   {-3, 1}, {-2, 1}, {2, 1},   {3, 1},   {-1, 2}, {0, 2},  {1, 2}};
inline constexpr std::initializer_list<std::pair<int, int>> inside_of_radius_3 = {
    {-1, -1}, {0, -1}, {1, -1}, {-2, 0}, {-1, 0}, {0, 0}, {1, 0}, {2, 0}, {-1, 1}, {0, 1}, {1, 1}};

// The code of the run-time error the call raises; nothing if it returns.
template <typename Call>
::testing::AssertionResult raises(ErrorCode expected, Call call) {
  try {
    call();
  } catch (const RunError& error) {
    if (error.code() == expected) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "raised code " << static_cast<int>(error.code());
  }
  return ::testing::AssertionFailure() << "raised nothing";
}

class Screen {
 public:
  explicit Screen(std::size_t fill_queue_capacity = default_fill_queue_capacity)
      : graphics(frame_buffer, text_state, platform, fill_queue_capacity) {}

  // The graphics mode with the program's framed picture area and world window.
  void set_program_screen() {
    graphics.set_graphics_mode();
    graphics.set_viewport(180, 17, 595, 330, 0, 14);
    graphics.set_world_window(-1.5f, -1.5f, 1.5f, 1.5f);
  }

  FrameBuffer frame_buffer;
  TextState text_state;
  Requests requests;
  FakeHost platform{requests};
  Graphics graphics;
};

}  // namespace testing_support
}  // namespace vp
