#include "display/drawing.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "base/run_error.h"
#include "display/fill_span.h"
#include "real/real_arithmetic.h"

namespace vp {

namespace {

// ---- Lines ----

// Clipping works on 64-bit coordinates: the products of two 16-bit
// differences do not fit 32 bits.
struct Endpoint {
  std::int64_t x, y;
};

enum Outcode : unsigned { left_of = 1, right_of = 2, above = 4, below = 8 };

unsigned outcode(Endpoint point, const ClipRectangle& clip) {
  unsigned code = 0;
  if (point.x < clip.left) code |= left_of;
  if (point.x > clip.right) code |= right_of;
  if (point.y < clip.top) code |= above;
  if (point.y > clip.bottom) code |= below;
  return code;
}

// numerator / denominator, exactly, rounded to nearest with halves away from zero.
std::int64_t divide_rounding_halves_away(std::int64_t numerator, std::int64_t denominator) {
  const bool negative = (numerator < 0) != (denominator < 0);
  const std::int64_t n = std::abs(numerator), d = std::abs(denominator);
  const std::int64_t quotient = (2 * n + d) / (2 * d);
  return negative ? -quotient : quotient;
}

Endpoint onto_column(Endpoint moved, Endpoint other, std::int64_t column) {
  return {column, moved.y + divide_rounding_halves_away((other.y - moved.y) * (column - moved.x),
                                                        other.x - moved.x)};
}

Endpoint onto_row(Endpoint moved, Endpoint other, std::int64_t row) {
  return {moved.x +
              divide_rounding_halves_away((other.x - moved.x) * (row - moved.y), other.y - moved.y),
          row};
}

// Moves the endpoint onto the first boundary its outcode names, in the order
// left, right, top, bottom.
Endpoint onto_boundary(Endpoint moved, Endpoint other, unsigned code, const ClipRectangle& clip) {
  if ((code & left_of) != 0) return onto_column(moved, other, clip.left);
  if ((code & right_of) != 0) return onto_column(moved, other, clip.right);
  if ((code & above) != 0) return onto_row(moved, other, clip.top);
  return onto_row(moved, other, clip.bottom);
}

// Cuts the segment down to the part inside the clip rectangle; false when
// nothing of it is inside. The endpoints may come back exchanged.
bool clip_segment(Endpoint& first, Endpoint& second, const ClipRectangle& clip) {
  for (;;) {
    const unsigned first_code = outcode(first, clip), second_code = outcode(second, clip);
    if ((first_code | second_code) == 0) return true;
    if ((first_code & second_code) != 0) return false;
    if (first_code == 0) std::swap(first, second);
    first = onto_boundary(first, second, outcode(first, clip), clip);
  }
}

// A line walked from its first pixel: how many steps along the major axis,
// how far it moves along the minor one meanwhile, and what one step along
// each axis adds to a pixel's place in the frame buffer.
struct LineWalk {
  int length, minor_extent;
  std::ptrdiff_t major_step, minor_step;
};

// Steps along the major axis, k = 0 to length, with the minor offset j(k) =
// floor((4mk + 3L) / (4L)): the minor coordinate moves on once the exact line
// is a quarter of a pixel past the centre of the current one. The pixel's
// place moves by additions only; the rod is the longest thing a frame draws
// a pixel at a time.
void walk_line(std::span<std::uint8_t> pixels, std::ptrdiff_t place, LineWalk walk,
               std::uint8_t colour) {
  int error = 4 * walk.minor_extent - walk.length;
  for (int k = 0; k <= walk.length; ++k) {
    pixels[static_cast<std::size_t>(place)] = colour;
    place += walk.major_step;
    if (error >= 0) {
      place += walk.minor_step;
      error += 4 * (walk.minor_extent - walk.length);
    } else {
      error += 4 * walk.minor_extent;
    }
  }
}

// Both endpoints lie inside the clip rectangle, and so does every pixel between.
void draw_segment(FrameBuffer& frame_buffer, Pixel first, Pixel second, std::uint8_t colour) {
  if (first.y == second.y) {
    const auto row = frame_buffer.row(first.y);
    const auto [left, right] = std::minmax(first.x, second.x);
    std::fill(row.begin() + left, row.begin() + right + 1, colour);
    return;
  }
  if (second.x < first.x) std::swap(first, second);
  const int dx = second.x - first.x;
  const int dy = std::abs(second.y - first.y);
  const std::ptrdiff_t row_step = second.y > first.y ? screen_width : -screen_width;
  const std::ptrdiff_t start = std::ptrdiff_t{first.y} * screen_width + first.x;
  const LineWalk walk = dy < dx ? LineWalk{dx, dy, 1, row_step} : LineWalk{dy, dx, row_step, 1};
  walk_line(frame_buffer.writable_pixels(), start, walk, colour);
}

template <typename Point>
void draw_line_between(Graphics& graphics, Point from, Point to, int colour) {
  const Pixel start = graphics.resolve(from);
  const Pixel end = graphics.resolve(to);
  Endpoint first{start.x, start.y}, second{end.x, end.y};
  if (!clip_segment(first, second, graphics.clip_rectangle())) return;
  draw_segment(graphics.frame_buffer(), {static_cast<int>(first.x), static_cast<int>(first.y)},
               {static_cast<int>(second.x), static_cast<int>(second.y)},
               graphics.drawing_colour(colour));
}

// ---- Circles ----

// The vertical extent of v horizontal pixels: v times the aspect ratio 187/256.
int aspect_scaled(int v) {
  return (187 * v + 128) / 256;
}

int radius_in_pixels(const Graphics& graphics, float radius) {
  const Extended scaled =
      graphics.window_on() ? Extended{radius} * graphics.scale_x() : Extended{radius};
  const std::int32_t pixels = round_to_integer(scaled);
  if (pixels < 0 || pixels > 32767) run_error(ErrorCode::overflow);
  return pixels;
}

template <typename Point>
void draw_circle_around(Graphics& graphics, Point centre, float radius, int colour) {
  if (colour < -1 || std::signbit(radius)) run_error(ErrorCode::illegal_function_call);
  const int r = radius_in_pixels(graphics, radius);
  const Pixel c = graphics.resolve(centre);
  const std::uint8_t ink = graphics.drawing_colour(colour);
  const ClipRectangle& clip = graphics.clip_rectangle();
  FrameBuffer& frame_buffer = graphics.frame_buffer();
  const bool partly_outside = c.x - r < clip.left || c.x + r > clip.right ||
                              c.y - aspect_scaled(r) < clip.top ||
                              c.y + aspect_scaled(r) > clip.bottom;
  const auto plot = [&](int x, int y) {
    if (!partly_outside || clip.contains({x, y})) frame_buffer.set(x, y, ink);
  };
  const auto plot_four = [&](int dx, int dy) {
    plot(c.x + dx, c.y + dy);
    plot(c.x - dx, c.y + dy);
    plot(c.x + dx, c.y - dy);
    plot(c.x - dx, c.y - dy);
  };
  // The midpoint walk over one octant; the other seven are its mirror images.
  int x = 0, y = r, d = 1 - r;
  for (;;) {
    plot_four(x, aspect_scaled(y));
    plot_four(y, aspect_scaled(x));
    if (x >= y) break;
    if (d < 0) {
      d += 2 * x + 3;
    } else {
      d += 2 * (x - y) + 5;
      --y;
    }
    ++x;
  }
}

// ---- Flood fill ----

// A scan-line fill: each queued span says which row next to it is still to be
// looked at. A run of pixels between border pixels (or clip edges) is always
// painted whole, so a run is either new to the fill or painted already; only
// a new run is queued, which is what makes the fill end.
//
// With the border in the paint colour, a run found is always new: painted
// pixels are border pixels. With another border colour, a run that already
// had the paint colour before the fill is still new, so the fill keeps a mark
// of the runs it painted rather than asking whether painting changed a pixel
// (that would stop it at such a run and leave the region beyond unpainted).
class SpanFill {
 public:
  SpanFill(FrameBuffer& frame_buffer, const ClipRectangle& clip, std::uint8_t paint,
           std::uint8_t border, FillQueue& queue, std::span<std::uint64_t> mark_space)
      : frame_buffer_(frame_buffer),
        clip_(clip),
        paint_(paint),
        border_(border),
        queue_(queue),
        runs_painted_(paint == border ? std::span<std::uint64_t>{} : mark_space) {}

  void run(Pixel start) {
    const auto row = frame_buffer_.row(start.y);
    if (row[index(start.x)] == border_) return;
    const int first = leftmost(row, start.x), last = rightmost(row, start.x);
    paint_new_run(row, start.y, first, last);
    const int length = last - first + 1;
    queue(first, start.y, length, +1);
    handle({narrow(first), narrow(start.y), static_cast<std::uint16_t>(length), -1});
    while (!queue_.empty()) handle(queue_.pop());
  }

 private:
  using Row = std::span<std::uint8_t, screen_width>;

  static std::size_t index(int x) { return static_cast<std::size_t>(x); }
  static std::int16_t narrow(int value) { return static_cast<std::int16_t>(value); }

  void handle(FillSpan parent) {
    const bool at_edge = parent.direction < 0 ? parent.y == clip_.top : parent.y == clip_.bottom;
    if (at_edge) return;
    const int direction = parent.direction;
    const int y = parent.y + direction;
    const auto row = frame_buffer_.row(y);
    const int parent_first = parent.x;
    const int parent_last = parent.x + parent.length - 1;
    int column = parent_first;
    int child_last = -1;
    for (;;) {
      while (column <= parent_last && row[index(column)] == border_) ++column;
      if (column > parent_last) break;
      const int child_first = leftmost(row, column);
      child_last = rightmost(row, column);
      if (paint_new_run(row, y, child_first, child_last)) {
        queue(child_first, y, child_last - child_first + 1, direction);
        // Where the child reaches past the parent, the row behind it (the
        // parent's) needs a look too. Just past either end of a span, on its
        // own row, lies the border pixel that ended its run or a pixel of
        // that same run, painted already: an overhang of one column has
        // nothing new behind it, so only two or more are queued. This side's
        // span keeps that one pixel at its end; looking at it finds nothing.
        if (parent_first - child_first >= 2) {
          queue(child_first, y, parent_first - child_first, -direction);
        }
      }
      column = child_last + 1;
    }
    // The same on the right, the span starting past that pixel.
    if (child_last - parent_last >= 2) {
      queue(parent_last + 2, y, child_last - parent_last - 1, -direction);
    }
  }

  // From a pixel that is not of the border colour, the ends of its run.
  int rightmost(Row row, int x) const {
    // The library's memchr is the fastest way along a row; the full-screen
    // fill spends most of its time here.
    const std::uint8_t* const start = row.data() + x;
    const auto* const border =
        static_cast<const std::uint8_t*>(std::memchr(start, border_, index(clip_.right - x + 1)));
    return border == nullptr ? clip_.right : x + static_cast<int>(border - start) - 1;
  }
  int leftmost(Row row, int x) const {
    while (x > clip_.left && row[index(x - 1)] != border_) --x;
    return x;
  }

  // Paints the run first..last unless this fill painted it before; true when
  // it was new.
  bool paint_new_run(Row row, int y, int first, int last) {
    if (paint_ != border_ &&
        !runs_painted_.mark(static_cast<std::size_t>(y) * screen_width + index(first))) {
      return false;
    }
    std::fill(row.begin() + first, row.begin() + last + 1, paint_);
    return true;
  }

  void queue(int x, int y, int length, int direction) {
    if (queue_.full()) run_error(ErrorCode::out_of_memory);
    queue_.push({narrow(x), narrow(y), static_cast<std::uint16_t>(length),
                 static_cast<std::int8_t>(direction)});
  }

  FrameBuffer& frame_buffer_;
  const ClipRectangle& clip_;
  std::uint8_t paint_, border_;
  FillQueue& queue_;
  // Over no storage when the border is the paint colour.
  FillMarks runs_painted_;
};

template <typename Point>
void flood_fill_from(Graphics& graphics, Point start, int paint_colour, int border_colour) {
  const Pixel seed = graphics.resolve(start);
  FillQueue queue(graphics.fill_work_space());
  if (queue.capacity() < 2) run_error(ErrorCode::out_of_memory);
  if (!graphics.clip_rectangle().contains(seed)) return;
  const std::uint8_t paint = graphics.drawing_colour(paint_colour);
  const std::uint8_t border = border_colour == -1 ? paint : graphics.drawing_colour(border_colour);
  SpanFill(graphics.frame_buffer(), graphics.clip_rectangle(), paint, border, queue,
           graphics.fill_mark_space())
      .run(seed);
}

}  // namespace

void draw_line(Graphics& graphics, IntPoint from, IntPoint to, int colour) {
  draw_line_between(graphics, from, to, colour);
}
void draw_line(Graphics& graphics, RealPoint from, RealPoint to, int colour) {
  draw_line_between(graphics, from, to, colour);
}

void draw_circle(Graphics& graphics, IntPoint centre, float radius, int colour) {
  draw_circle_around(graphics, centre, radius, colour);
}
void draw_circle(Graphics& graphics, RealPoint centre, float radius, int colour) {
  draw_circle_around(graphics, centre, radius, colour);
}

void flood_fill(Graphics& graphics, IntPoint start, int paint_colour, int border_colour) {
  flood_fill_from(graphics, start, paint_colour, border_colour);
}
void flood_fill(Graphics& graphics, RealPoint start, int paint_colour, int border_colour) {
  flood_fill_from(graphics, start, paint_colour, border_colour);
}

}  // namespace vp
