#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "display/frame_buffer.h"

namespace vp {

struct Tick {
  double value = 0;
  std::string label;
};

// Round values from low to high, one, two or five times a power of ten
// apart, as many as fit in at most max_count ticks.
std::vector<Tick> round_ticks(double low, double high, int max_count);

// Whether such an axis shows the range with at least two ticks whose labels
// differ: not when the span is too wide to compute or narrower than the
// labels' digits can tell apart.
bool can_label(double low, double high, int max_count);

struct PixelPosition {
  int x = 0, y = 0;
};

// A rectangle of the frame buffer that shows the values from low to high on
// each axis, x to the right and y up, with its frame, ticks and labels.
class Plot {
 public:
  struct Range {
    double low = 0, high = 1;
  };
  // left, top, right, bottom are the frame's own pixels; the data goes inside it.
  Plot(int left, int top, int right, int bottom, Range x, Range y);

  // None for a value outside the ranges (or not a number).
  std::optional<PixelPosition> pixel_of(double x, double y) const;
  void draw_frame(FrameBuffer& frame_buffer, std::uint8_t colour, std::span<const Tick> x_ticks,
                  std::span<const Tick> y_ticks) const;
  // A dotted line across the data at y (a zero line), under nothing: it only
  // takes pixels that are still colour 0.
  void draw_level(FrameBuffer& frame_buffer, double y, std::uint8_t colour) const;
  // A filled square of side 2 radius + 1 around the position, clipped to the data.
  void draw_mark(FrameBuffer& frame_buffer, PixelPosition centre, int radius,
                 std::uint8_t colour) const;

 private:
  int left_, top_, right_, bottom_;
  Range x_, y_;
};

}  // namespace vp
