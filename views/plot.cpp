#include "views/plot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

#include "display/font_8x14.h"
#include "display/label.h"

namespace vp {
namespace {

// The smallest of 1, 2, 5 times a power of ten that is at least the step.
// The decade is found by whole multiplications, the same on every machine.
double round_step(double rough_step) {
  double decade = 1;
  while (decade * 10 <= rough_step) decade *= 10;
  while (decade > rough_step) decade /= 10;
  for (const double factor : {1.0, 2.0, 5.0}) {
    if (factor * decade >= rough_step) return factor * decade;
  }
  return 10 * decade;
}

std::string tick_label(double value) {
  std::array<char, 32> text{};
  std::snprintf(text.data(), text.size(), "%g", value);
  return text.data();
}

}  // namespace

// The ticks are counted as whole multiples of the step, so that no sum of
// steps drifts and zero is exactly zero. The count is a whole number with a
// cap: a span too wide to be a number, or so narrow that the multiples pass
// 2^53 (where adding one to a double no longer changes it), gives no ticks
// instead of a loop that never ends.
std::vector<Tick> round_ticks(double low, double high, int max_count) {
  std::vector<Tick> ticks;
  const double rough_step = (high - low) / (max_count - 1);
  if (!(high > low) || max_count < 2 || !std::isfinite(rough_step) || !(rough_step > 0)) {
    return ticks;
  }
  const double step = round_step(rough_step);
  // The quotients are rounded: an end that is a whole multiple in decimal
  // (0.2 with a step of 0.005) can come out a hair off it and lose its tick.
  // A billionth of a step is far above that rounding for any axis with fewer
  // than a million steps from zero, and far below the step a wrong tick needs.
  const double first = std::ceil(low / step - 1e-9);
  const double last = std::floor(high / step + 1e-9);
  constexpr double exact_whole_limit = 9007199254740992.0;  // 2^53
  if (!(std::fabs(first) < exact_whole_limit && std::fabs(last) < exact_whole_limit)) return ticks;
  const auto count =
      std::min(static_cast<std::int64_t>(last - first) + 1, static_cast<std::int64_t>(max_count));
  for (std::int64_t i = 0; i < count; ++i) {
    const double value = (first + static_cast<double>(i)) * step + 0.0;  // never "-0"
    ticks.push_back({value, tick_label(value)});
  }
  return ticks;
}

bool can_label(double low, double high, int max_count) {
  const std::vector<Tick> ticks = round_ticks(low, high, max_count);
  if (ticks.size() < 2) return false;
  for (std::size_t i = 1; i < ticks.size(); ++i) {
    if (ticks[i].label == ticks[i - 1].label) return false;
  }
  return true;
}

Plot::Plot(int left, int top, int right, int bottom, Range x, Range y)
    : left_(left), top_(top), right_(right), bottom_(bottom), x_(x), y_(y) {}

// The data area is the inside of the frame: from left + 1 to right - 1, and
// from bottom - 1 up to top + 1; its extreme pixels hold the range's ends.
std::optional<PixelPosition> Plot::pixel_of(double x, double y) const {
  const double across = (x - x_.low) / (x_.high - x_.low);
  const double up = (y - y_.low) / (y_.high - y_.low);
  if (!(across >= 0 && across <= 1 && up >= 0 && up <= 1)) return std::nullopt;
  const int width = right_ - left_ - 2, height = bottom_ - top_ - 2;
  return PixelPosition{left_ + 1 + static_cast<int>(std::lround(across * width)),
                       bottom_ - 1 - static_cast<int>(std::lround(up * height))};
}

namespace {

constexpr int tick_length = 4;
constexpr int label_gap = 2;

void draw_horizontal(FrameBuffer& frame_buffer, int left, int right, int y, std::uint8_t colour) {
  for (int x = left; x <= right; ++x) frame_buffer.set(x, y, colour);
}

void draw_vertical(FrameBuffer& frame_buffer, int x, int top, int bottom, std::uint8_t colour) {
  for (int y = top; y <= bottom; ++y) frame_buffer.set(x, y, colour);
}

int label_width(std::string_view label) {
  return glyph_width * static_cast<int>(label.size());
}

// A label that its tick would put over an edge is pushed inside the picture
// whole.
int left_within_screen(int left, std::string_view label) {
  return std::clamp(left, 0, screen_width - label_width(label));
}

}  // namespace

// Ticks point out of the frame, the x labels centred under theirs, the y
// labels right-aligned against theirs and centred on them.
void Plot::draw_frame(FrameBuffer& frame_buffer, std::uint8_t colour, std::span<const Tick> x_ticks,
                      std::span<const Tick> y_ticks) const {
  draw_horizontal(frame_buffer, left_, right_, top_, colour);
  draw_horizontal(frame_buffer, left_, right_, bottom_, colour);
  draw_vertical(frame_buffer, left_, top_, bottom_, colour);
  draw_vertical(frame_buffer, right_, top_, bottom_, colour);
  for (const Tick& tick : x_ticks) {
    const std::optional<PixelPosition> at = pixel_of(tick.value, y_.low);
    if (!at) continue;
    draw_vertical(frame_buffer, at->x, bottom_ + 1, bottom_ + tick_length, colour);
    draw_label(frame_buffer, left_within_screen(at->x - label_width(tick.label) / 2, tick.label),
               bottom_ + tick_length + label_gap, tick.label, colour);
  }
  for (const Tick& tick : y_ticks) {
    const std::optional<PixelPosition> at = pixel_of(x_.low, tick.value);
    if (!at) continue;
    draw_horizontal(frame_buffer, left_ - tick_length, left_ - 1, at->y, colour);
    draw_label(
        frame_buffer,
        left_within_screen(left_ - tick_length - label_gap - label_width(tick.label), tick.label),
        at->y - glyph_height / 2, tick.label, colour);
  }
}

void Plot::draw_level(FrameBuffer& frame_buffer, double y, std::uint8_t colour) const {
  const std::optional<PixelPosition> at = pixel_of(x_.low, y);
  if (!at) return;
  for (int x = left_ + 1; x < right_; x += 2) {
    if (frame_buffer.at(x, at->y) == 0) frame_buffer.set(x, at->y, colour);
  }
}

void Plot::draw_mark(FrameBuffer& frame_buffer, PixelPosition centre, int radius,
                     std::uint8_t colour) const {
  const int x_first = std::max(centre.x - radius, left_ + 1);
  const int x_last = std::min(centre.x + radius, right_ - 1);
  const int y_first = std::max(centre.y - radius, top_ + 1);
  const int y_last = std::min(centre.y + radius, bottom_ - 1);
  for (int y = y_first; y <= y_last; ++y) draw_horizontal(frame_buffer, x_first, x_last, y, colour);
}

}  // namespace vp
