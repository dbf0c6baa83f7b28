#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "display/fill_span.h"
#include "display/frame_buffer.h"
#include "display/platform.h"
#include "display/text_state.h"

namespace vp {

// A point given as two 16-bit integers.
struct IntPoint {
  std::int16_t x, y;
};

// A point given as two single-precision reals.
struct RealPoint {
  float x, y;
};

struct Pixel {
  int x, y;
  friend bool operator==(Pixel, Pixel) = default;
};

// Inclusive bounds, in pixels.
struct ClipRectangle {
  int left, top, right, bottom;
  friend bool operator==(ClipRectangle, ClipRectangle) = default;

  bool contains(Pixel pixel) const {
    return pixel.x >= left && pixel.x <= right && pixel.y >= top && pixel.y <= bottom;
  }
};

// The world rectangle laid over the mapping area, with its corners sorted.
struct WorldWindow {
  bool on = false;
  bool y_down = false;
  double wx1 = 0, wy1 = 0, wx2 = 0, wy2 = 0;
  double sx = 0, sy = 0;
};

// The spans a single flood fill may have pending at once. The program's fills
// never hold more than a handful; this leaves ample room.
inline constexpr std::size_t default_fill_queue_capacity = 4096;

// The graphics state record and the services that set it up: the mode, the
// viewport with its fill and frame, the world window, point resolution and
// clearing. Every refusal ends the run through run_error.
class Graphics {
 public:
  Graphics(FrameBuffer& frame_buffer, TextState& text_state, Platform& platform,
           std::size_t fill_queue_capacity = default_fill_queue_capacity);

  void set_graphics_mode();
  void set_viewport(std::int16_t x1, std::int16_t y1, std::int16_t x2, std::int16_t y2,
                    int fill_colour, int frame_colour);
  void set_world_window(float wx1, float wy1, float wx2, float wy2, bool y_down = false);
  void clear_viewport();

  // The pixel a point stands for under the viewport and window in force; it
  // becomes the current_point.
  Pixel resolve(IntPoint point);
  Pixel resolve(RealPoint point);

  // -1 is the default colour; otherwise the low eight bits, 16..255 as 15.
  std::uint8_t drawing_colour(int colour_argument) const;
  std::uint8_t default_colour() const { return text_state_.text_colour; }

  bool graphics_mode() const { return graphics_mode_; }
  bool viewport_on() const { return viewport_on_; }
  const ClipRectangle& clip_rectangle() const { return clip_rectangle_; }
  const WorldWindow& world_window() const { return window_; }
  bool window_on() const { return window_.on; }
  double scale_x() const { return window_.sx; }
  Pixel current_point() const { return current_point_; }

  FrameBuffer& frame_buffer() { return frame_buffer_; }
  const FrameBuffer& frame_buffer() const { return frame_buffer_; }
  // The work space of a flood fill, kept from fill to fill so that a fill
  // never allocates: its queue and its marks of the runs it painted.
  std::span<FillSpan> fill_work_space() { return fill_work_space_; }
  std::span<std::uint64_t> fill_mark_space() { return fill_mark_space_; }

 private:
  void require_graphics_mode() const;
  void reset_graphics_state();
  void fill_clip_rectangle(std::uint8_t colour);
  void draw_viewport_frame(std::uint8_t colour);
  void refit_world_window();
  Pixel mapping_area_centre() const;
  Pixel map_world_point(float wx, float wy) const;
  Pixel map_world_point_remembered(float wx, float wy);

  // A frame maps each of its two points three times (for its circle, its
  // fill and the rod), and in the software reals a mapping costs more than
  // the drawing it serves: the last two mappings are kept, by the points'
  // bits, until the mapping changes.
  struct RememberedMapping {
    bool held = false;
    std::uint32_t wx_bits = 0, wy_bits = 0;
    Pixel pixel{};
  };
  std::array<RememberedMapping, 2> remembered_mappings_{};
  std::size_t next_remembered_ = 0;

  FrameBuffer& frame_buffer_;
  TextState& text_state_;
  Platform& platform_;
  std::vector<FillSpan> fill_work_space_;
  std::vector<std::uint64_t> fill_mark_space_;

  bool graphics_mode_ = false;
  ClipRectangle clip_rectangle_{0, 0, screen_width - 1, screen_height - 1};
  bool viewport_on_ = false;
  int origin_x_ = 0, origin_y_ = 0;
  int extent_x_ = screen_width - 1, extent_y_ = screen_height - 1;
  WorldWindow window_;
  Pixel current_point_{screen_width / 2, screen_height / 2};
  std::uint8_t background_colour_ = 0;
};

}  // namespace vp
