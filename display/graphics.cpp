/*
 * Keeps the graphics state that every drawing goes through and turns callers' points and colour
 * arguments into pixels and colour numbers. The viewport supplies an origin and an extent, the
 * world window its corners, and refit_world_window joins the two into scales. Whatever changes the
 * viewport or window must therefore end in a refit before the next point is resolved. Resolving a
 * point also moves the current point, but clips nothing.
 */
#include "display/graphics.h"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <utility>

#include "base/run_error.h"
#include "real/bit_copy.h"
#include "real/real_arithmetic.h"

namespace vp {

namespace {

// Pixel coordinates are 16-bit: of a wider result only the low 16 bits count.
int low_16_bits(std::int64_t value) {
  // 40000, for example, comes back as -25536.
  return static_cast<std::int16_t>(value);
}

// Sorts a coordinate pair as unsigned 16-bit numbers, so that a negative
// coordinate counts as very large and is refused as out of range.
std::pair<std::uint16_t, std::uint16_t> sorted_unsigned(std::int16_t a, std::int16_t b) {
  // std::minmax returns references to the two temporaries; the declared pair of values copies them
  // before they die, so the return type must not become auto.
  return std::minmax(static_cast<std::uint16_t>(a), static_cast<std::uint16_t>(b));
}

// The scale is one assignment: its intermediates carry a 64-bit significand
// and only the stored result is rounded to double.
double scale(int extent, double low, double high) {
  // The callers' corners differ, so the divisor is never zero. An extent of 639 over a window from
  // 0 to 2 gives 319.5 pixels a unit.
  return static_cast<double>(static_cast<Extended>(extent) / (Extended{high} - low));
}

std::uint32_t bits_of(float value) {
  return bit_copy<std::uint32_t>(value);
}

}  // namespace

// The fill's work spaces get their size here. The marks take one bit a pixel: 640 x 350 = 224000
// pixels, in 3500 words.
Graphics::Graphics(FrameBuffer& frame_buffer, TextState& text_state, Platform& platform,
                   std::size_t fill_queue_capacity)
    : frame_buffer_(frame_buffer),
      text_state_(text_state),
      platform_(platform),
      fill_work_space_(fill_queue_capacity),
      fill_mark_space_(FillMarks::words_for(std::size_t{screen_width} * screen_height)) {}

void Graphics::set_graphics_mode() {
  // A repeated call changes nothing: picture, palette, viewport and window all stay.
  if (graphics_mode_) return;
  if (!platform_.provides_graphics_mode()) run_error(ErrorCode::illegal_function_call);
  graphics_mode_ = true;
  frame_buffer_.fill(0);
  frame_buffer_.load_palette(standard_palette);
  text_state_.reset();
  reset_graphics_state();
}

void Graphics::reset_graphics_state() {
  clip_rectangle_ = {0, 0, screen_width - 1, screen_height - 1};
  viewport_on_ = false;
  origin_x_ = 0;
  origin_y_ = 0;
  extent_x_ = screen_width - 1;
  extent_y_ = screen_height - 1;
  window_ = WorldWindow{};
  background_colour_ = 0;
  // Comes last because the centre is worked out from viewport_on_ and the extents set above; here
  // it is (320, 175).
  current_point_ = mapping_area_centre();
}

void Graphics::set_viewport(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                            int fill_colour, int frame_colour) {
  const auto [left, right] = sorted_unsigned(x1, x2);
  const auto [top, bottom] = sorted_unsigned(y1, y2);
  // Checked before anything is stored, so a refused viewport leaves the old one in force. An x of
  // -1 arrives as 65535 and fails against 639.
  if (!graphics_mode_ || left == right || top == bottom || right > screen_width - 1 ||
      bottom > screen_height - 1) {
    run_error(ErrorCode::illegal_function_call);
  }
  clip_rectangle_ = {left, top, right, bottom};
  origin_x_ = left;
  origin_y_ = top;
  // The extent is the distance between the edge pixels, one less than the width: 100 to 299 gives
  // 199. A world window's far edge thus lands on the last pixel, not past it.
  extent_x_ = right - left;
  extent_y_ = bottom - top;
  if (fill_colour != -1) fill_clip_rectangle(drawing_colour(fill_colour));
  if (frame_colour != -1) draw_viewport_frame(drawing_colour(frame_colour));
  // Must precede the centre, which adds the viewport's corner only when this is set: columns 100
  // to 299 give 100 + 200 / 2 = 200.
  viewport_on_ = true;
  current_point_ = mapping_area_centre();
  refit_world_window();
}

void Graphics::set_world_window(float wx1, float wy1, float wx2, float wy2, bool y_down) {
  require_graphics_mode();
  // Switched off before the corners are checked, so a refused call leaves no window on rather than
  // the previous one.
  window_.on = false;
  const double x_low = wx1, x_high = wx2, y_low = wy1, y_high = wy2;
  if (x_low == x_high || y_low == y_high) run_error(ErrorCode::illegal_function_call);
  // Corners given in reverse are sorted, so exchanging them does not mirror the picture; only
  // y_down chooses a direction.
  std::tie(window_.wx1, window_.wx2) = std::minmax(x_low, x_high);
  std::tie(window_.wy1, window_.wy2) = std::minmax(y_low, y_high);
  window_.y_down = y_down;
  // Must be set before the refit, which returns without forming scales while the window is off.
  window_.on = true;
  refit_world_window();
}

void Graphics::clear_viewport() {
  if (!graphics_mode_) {
    platform_.clear_text_screen();
    text_state_.text_cursor = TextCursor{};
    return;
  }
  fill_clip_rectangle(background_colour_);
  // With a viewport on, the text cursor keeps its place.
  if (!viewport_on_) text_state_.text_cursor = TextCursor{};
  current_point_ = mapping_area_centre();
  refit_world_window();
}

Pixel Graphics::resolve(IntPoint point) {
  require_graphics_mode();
  if (window_.on) {
    current_point_ = map_world_point_remembered(point.x, point.y);
  } else {
    // The sum is formed in 64 bits and then cut: 32767 with an origin of 100 becomes -32669.
    current_point_ = {low_16_bits(std::int64_t{point.x} + origin_x_),
                      low_16_bits(std::int64_t{point.y} + origin_y_)};
  }
  return current_point_;
}

Pixel Graphics::resolve(RealPoint point) {
  require_graphics_mode();
  if (window_.on) {
    current_point_ = map_world_point_remembered(point.x, point.y);
  } else {
    current_point_ = {low_16_bits(std::int64_t{round_to_integer(point.x)} + origin_x_),
                      low_16_bits(std::int64_t{round_to_integer(point.y)} + origin_y_)};
  }
  return current_point_;
}

std::uint8_t Graphics::drawing_colour(int colour_argument) const {
  if (colour_argument == -1) return default_colour();
  // Only the low byte counts, and it is capped at 15: 16 gives 15, 256 gives 0, and -2 gives 254
  // and so 15.
  const auto low_bits = static_cast<std::uint8_t>(colour_argument & 0xFF);
  return std::min<std::uint8_t>(low_bits, 15);
}

void Graphics::require_graphics_mode() const {
  if (!graphics_mode_) run_error(ErrorCode::illegal_function_call);
}

void Graphics::fill_clip_rectangle(std::uint8_t colour) {
  const auto& clip = clip_rectangle_;
  for (int y = clip.top; y <= clip.bottom; ++y) {
    const auto row = frame_buffer_.row(y);
    std::fill(row.begin() + clip.left, row.begin() + clip.right + 1, colour);
  }
}

// The frame lies one pixel outside the viewport and is clipped to the screen,
// not to the viewport it surrounds.
void Graphics::draw_viewport_frame(std::uint8_t colour) {
  const int left = clip_rectangle_.left - 1, right = clip_rectangle_.right + 1;
  const int top = clip_rectangle_.top - 1, bottom = clip_rectangle_.bottom + 1;
  // Around a full-screen viewport every frame pixel fails this test, so nothing is drawn.
  const auto on_screen = [](int x, int y) {
    return x >= 0 && x < screen_width && y >= 0 && y < screen_height;
  };
  for (int x = left; x <= right; ++x) {
    if (on_screen(x, top)) frame_buffer_.set(x, top, colour);
    if (on_screen(x, bottom)) frame_buffer_.set(x, bottom, colour);
  }
  for (int y = top; y <= bottom; ++y) {
    if (on_screen(left, y)) frame_buffer_.set(left, y, colour);
    if (on_screen(right, y)) frame_buffer_.set(right, y, colour);
  }
}

void Graphics::refit_world_window() {
  // Remembered pixels hold only for the origin, scales and corners they were computed with.
  remembered_mappings_ = {};
  if (!window_.on) return;
  window_.sx = scale(extent_x_, window_.wx1, window_.wx2);
  window_.sy = scale(extent_y_, window_.wy1, window_.wy2);
}

Pixel Graphics::mapping_area_centre() const {
  const int left = viewport_on_ ? clip_rectangle_.left : 0;
  const int top = viewport_on_ ? clip_rectangle_.top : 0;
  return {left + (extent_x_ + 1) / 2, top + (extent_y_ + 1) / 2};
}

// Each product is one expression carried with a 64-bit significand from the
// single-precision coordinate and the double corner and scale.
Pixel Graphics::map_world_point(float wx, float wy) const {
  const Extended x_product = (Extended{wx} - window_.wx1) * window_.sx;
  // Without y_down, y grows upwards: the higher corner maps to row 0 of the viewport and the lower
  // one to its last row.
  const Extended y_offset =
      window_.y_down ? Extended{wy} - window_.wy1 : Extended{window_.wy2} - wy;
  const Extended y_product = y_offset * window_.sy;
  return {low_16_bits(std::int64_t{origin_x_} + round_to_integer(x_product)),
          low_16_bits(std::int64_t{origin_y_} + round_to_integer(y_product))};
}

Pixel Graphics::map_world_point_remembered(float wx, float wy) {
  // Comparing bits instead of values lets a NaN match itself and keeps 0 and -0 apart, so a hit
  // means exactly the same input.
  const std::uint32_t wx_bits = bits_of(wx), wy_bits = bits_of(wy);
  for (const RememberedMapping& mapping : remembered_mappings_) {
    // The held flag keeps a cleared slot from passing for a stored point whose bits happen to
    // match.
    if (mapping.held && mapping.wx_bits == wx_bits && mapping.wy_bits == wy_bits) {
      return mapping.pixel;
    }
  }
  const Pixel pixel = map_world_point(wx, wy);
  remembered_mappings_[next_remembered_] = {true, wx_bits, wy_bits, pixel};
  // The slots are reused in turn, so a new point replaces the one stored longest ago once all are
  // taken.
  next_remembered_ = (next_remembered_ + 1) % remembered_mappings_.size();
  return pixel;
}

}  // namespace vp
