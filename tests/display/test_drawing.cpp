/*
 * Draws lines and circles into an in-memory frame buffer and compares the set of pixels that took
 * the colour with hand-written tables, a closed formula or a shifted copy of an unclipped shape.
 * Integer points are relative to the viewport and real points go through the world window, while
 * the expected pixels are in frame buffer coordinates. Besides the pixels, the tests check the
 * current point left behind and the error raised for refused arguments.
 */
#include "display/drawing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <random>

#include "tests/display/graphics_fixture.h"

namespace vp {
namespace {

using testing_support::changed_pixels;
using testing_support::inside_of_radius_3;
using testing_support::offset_pixels;
using testing_support::pixels_of_colour;
using testing_support::PixelSet;
using testing_support::raises;
using testing_support::rectangle_pixels;
using testing_support::ring_of_radius_3;
using testing_support::Screen;

PixelSet line_pixels(Screen& screen, IntPoint from, IntPoint to) {
  // Wipes the whole buffer, any viewport frame included, so that colour 1 marks this line alone;
  // the graphics state stays as the caller set it.
  screen.frame_buffer.fill(0);
  draw_line(screen.graphics, from, to, 1);
  return pixels_of_colour(screen.frame_buffer, 1);
}

// The line between two pixels as a formula: the minor coordinate is
// floor((4mk + 3L) / (4L)) along the major one, counted from the end with
// the smaller x.
PixelSet closed_form_line(Pixel a, Pixel b) {
  // Horizontal lines, and a line from a point to itself, are a single row.
  if (a.y == b.y) return rectangle_pixels(std::min(a.x, b.x), a.y, std::max(a.x, b.x), a.y);
  if (b.x < a.x) std::swap(a, b);
  const int dx = b.x - a.x, dy = b.y - a.y, s = dy >= 0 ? 1 : -1;
  // An exact diagonal counts as y-major; with minor equal to length, j is then simply k.
  const bool x_major = std::abs(dy) < dx;
  const int length = x_major ? dx : std::abs(dy), minor = x_major ? std::abs(dy) : dx;
  PixelSet pixels;
  for (int k = 0; k <= length; ++k) {
    // Adding three quarters before the floor moves the line over once the exact fraction reaches
    // one quarter. From (0, 0) to (8, 1), k = 1 gives 28 / 32 = 0 and k = 2 gives 32 / 32 = 1.
    const int j = length == 0 ? 0 : (4 * minor * k + 3 * length) / (4 * length);
    pixels.emplace(x_major ? std::pair{a.x + k, a.y + s * j} : std::pair{a.x + j, a.y + s * k});
  }
  return pixels;
}

TEST(Line, TheWorkedExamplesInEitherOrder) {
  struct Case {
    IntPoint from, to;
    PixelSet pixels;
  };
  const Case table[] = {
      {{0, 0}, {4, 1}, {{0, 0}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {{0, 0}, {8, 1}, {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}}},
      {{0, 0}, {1, 4}, {{0, 0}, {1, 1}, {1, 2}, {1, 3}, {1, 4}}},
      {{5, 9}, {5, 6}, {{5, 6}, {5, 7}, {5, 8}, {5, 9}}},
      {{7, 2}, {3, 2}, {{3, 2}, {4, 2}, {5, 2}, {6, 2}, {7, 2}}},
      {{0, 4}, {4, 0}, {{0, 4}, {1, 3}, {2, 2}, {3, 1}, {4, 0}}},
      {{6, 6}, {6, 6}, {{6, 6}}},
  };
  Screen screen;
  screen.graphics.set_graphics_mode();
  for (const auto& c : table) {
    EXPECT_EQ(line_pixels(screen, c.from, c.to), c.pixels) << c.from.x << "," << c.from.y;
    // Checked before the reversed line below moves the current point to the other end.
    EXPECT_EQ(screen.graphics.current_point(), (Pixel{c.to.x, c.to.y}));
    EXPECT_EQ(line_pixels(screen, c.to, c.from), c.pixels) << c.to.x << "," << c.to.y;
  }
}

TEST(Line, ToAPointBelowTheViewportEndsOnItsBottomRow) {
  Screen screen;
  screen.set_program_screen();
  const FrameBuffer before = screen.frame_buffer;
  draw_line(screen.graphics, RealPoint{0, 0}, RealPoint{0, -1.55f}, 8);
  EXPECT_EQ(changed_pixels(before, screen.frame_buffer), rectangle_pixels(388, 173, 388, 330));
  // The current point keeps the requested end, row 335, although the drawing stopped at row 330.
  EXPECT_EQ(screen.graphics.current_point(), (Pixel{388, 335}));

  // A slanted one: (388, 173) to (526, 335) is cut where the exact line
  // crosses row 330, x = 388 + 138 * 157 / 162 = 521.74, so at x 522.
  const FrameBuffer before_slant = screen.frame_buffer;
  draw_line(screen.graphics, RealPoint{0, 0}, RealPoint{1, -1.55f}, 12);
  const PixelSet drawn = changed_pixels(before_slant, screen.frame_buffer);
  // The cut end is rounded first and the line then drawn afresh to it, so its pixels follow the
  // shortened segment, not the original slope.
  EXPECT_EQ(drawn, closed_form_line({388, 173}, {522, 330}));
}

TEST(Line, HalvesOfTheClippedCoordinateRoundAwayFromZero) {
  Screen screen;
  screen.graphics.set_graphics_mode();
  screen.graphics.set_viewport(10, 10, 100, 100, -1, -1);
  // In viewport coordinates: from (-10, 0) to (10, 1) crosses x = 0 at y 0.5,
  // which goes to 1; mirrored, from (10, -1) it goes to -1.
  EXPECT_EQ(line_pixels(screen, {-10, 0}, {10, 1}), closed_form_line({10, 11}, {20, 11}));
  // The crossing is at viewport y 20.5. The expected row fits rounding the change from the start,
  // -0.5, to -1: 21 - 1 = 20, which is buffer row 30. Rounding 20.5 itself would give 31.
  EXPECT_EQ(line_pixels(screen, {-10, 21}, {10, 20}), closed_form_line({10, 30}, {20, 30}));
  // Both ends lie above the viewport, so nothing may be drawn.
  EXPECT_TRUE(line_pixels(screen, {-10, -5}, {200, -1}).empty());
}

TEST(Line, RandomSegmentsStayInsideTheClipRectangleAndFollowTheClosedForm) {
  // The fixed seed repeats the same segments on every run; the ranges reach well past the viewport
  // on all sides.
  std::mt19937 random(20240611);
  std::uniform_int_distribution<int> x_coordinate(-200, 840), y_coordinate(-200, 550);
  Screen screen;
  screen.graphics.set_graphics_mode();
  screen.graphics.set_viewport(100, 50, 500, 300, -1, -1);
  const ClipRectangle clip = screen.graphics.clip_rectangle();
  for (int i = 0; i < 400; ++i) {
    const IntPoint a{static_cast<std::int16_t>(x_coordinate(random)),
                     static_cast<std::int16_t>(y_coordinate(random))};
    const IntPoint b{static_cast<std::int16_t>(x_coordinate(random)),
                     static_cast<std::int16_t>(y_coordinate(random))};
    const PixelSet drawn = line_pixels(screen, a, b);
    for (const auto& [x, y] : drawn) ASSERT_TRUE(clip.contains({x, y})) << x << "," << y;
    const Pixel pa{a.x + clip.left, a.y + clip.top}, pb{b.x + clip.left, b.y + clip.top};
    // Only segments wholly inside are held to the formula and to looking the same in reverse,
    // since clipping rounds the cut ends. The others need only stay inside the rectangle.
    if (clip.contains(pa) && clip.contains(pb)) {
      ASSERT_EQ(drawn, closed_form_line(pa, pb)) << a.x << "," << a.y << " " << b.x << "," << b.y;
      ASSERT_EQ(line_pixels(screen, b, a), drawn);
    }
  }
}

TEST(Circle, TheProgramsRadiiGiveTheirRings) {
  struct Case {
    float radius;
    PixelSet offsets;
  };
  Screen screen;
  screen.set_program_screen();
  const Pixel centre{388, 173};
  // The viewport's 415 pixel steps across span three world units, so 0.02 comes to 2.77 and 0.0075
  // to 1.04, in keeping with rings that reach 3 and 1 pixels sideways. Radius zero leaves the
  // centre pixel.
  const Case table[] = {
      {0.02f, offset_pixels(centre, ring_of_radius_3)},
      {0.0075f, offset_pixels(centre, {{0, -1}, {-1, 0}, {1, 0}, {0, 1}})},
      {0.0f, offset_pixels(centre, {{0, 0}})},
  };
  for (const auto& c : table) {
    screen.graphics.clear_viewport();
    draw_circle(screen.graphics, RealPoint{0, 0}, c.radius, 9);
    EXPECT_EQ(pixels_of_colour(screen.frame_buffer, 9), c.offsets) << c.radius;
    EXPECT_EQ(screen.graphics.current_point(), centre);
  }
}

PixelSet circle_pixels(Screen& screen, IntPoint centre, float radius) {
  screen.frame_buffer.fill(0);
  // Colour -1 selects the default colour, which is why the pixels are looked up under
  // default_colour().
  draw_circle(screen.graphics, centre, radius, -1);
  return pixels_of_colour(screen.frame_buffer, screen.graphics.default_colour());
}

TEST(Circle, WithoutAWindowTheRadiusIsInPixelsRoundedToEven) {
  Screen screen;
  screen.graphics.set_graphics_mode();
  const IntPoint centre{50, 60};
  EXPECT_EQ(circle_pixels(screen, centre, 3.0f), offset_pixels({50, 60}, ring_of_radius_3));
  struct Case {
    float radius, same_as;
  };
  // Halves go to the even neighbour: 2.5 to 2, 3.5 to 4 and 0.5 to 0.
  const Case table[] = {{2.5f, 2.0f}, {3.5f, 4.0f}, {3.49f, 3.0f}, {2.51f, 3.0f}, {0.5f, 0.0f}};
  for (const auto& c : table) {
    EXPECT_EQ(circle_pixels(screen, centre, c.radius), circle_pixels(screen, centre, c.same_as))
        << c.radius;
  }
  // Shows that the radius matters at all; without this, circles that ignored it would pass the
  // comparisons above.
  EXPECT_NE(circle_pixels(screen, centre, 2.0f), circle_pixels(screen, centre, 4.0f));
}

TEST(Circle, CentredOutsideTheViewportDrawsOnlyItsInsidePart) {
  Screen screen;
  screen.graphics.set_graphics_mode();
  // The whole outline, drawn where nothing clips it.
  draw_circle(screen.graphics, IntPoint{320, 175}, 30.0f, 4);
  PixelSet expected;
  const ClipRectangle clip{180, 17, 595, 330};
  for (const auto& [x, y] : pixels_of_colour(screen.frame_buffer, 4)) {
    // Shifts the outline from centre (320, 175) to (170, 40), ten pixels left of the viewport, so
    // that only part of its right side remains.
    const Pixel moved{x - 320 + 170, y - 175 + 40};
    if (clip.contains(moved)) expected.emplace(moved.x, moved.y);
  }
  ASSERT_FALSE(expected.empty());

  screen.graphics.set_graphics_mode();
  // Removes the reference circle, which has the same colour as the one to be tested.
  screen.frame_buffer.fill(0);
  screen.graphics.set_viewport(180, 17, 595, 330, -1, -1);
  // The same centre in viewport coordinates is (-10, 23).
  draw_circle(screen.graphics, IntPoint{170 - 180, 40 - 17}, 30.0f, 4);
  EXPECT_EQ(pixels_of_colour(screen.frame_buffer, 4), expected);
  EXPECT_EQ(screen.graphics.current_point(), (Pixel{170, 40}));
}

TEST(Drawing, RefusesNegativeRadiiColoursBelowMinusOneHugeRadiiAndTextMode) {
  Screen screen;
  screen.set_program_screen();
  auto& graphics = screen.graphics;
  EXPECT_TRUE(raises(ErrorCode::illegal_function_call, [&] {
    draw_circle(graphics, RealPoint{0, 0}, -0.02f, 9);
  }));
  // Negative zero compares equal to zero yet is refused, whereas plain 0.0f draws a point.
  EXPECT_TRUE(raises(ErrorCode::illegal_function_call, [&] {
    draw_circle(graphics, RealPoint{0, 0}, -0.0f, 9);
  }));
  EXPECT_TRUE(raises(ErrorCode::illegal_function_call, [&] {
    draw_circle(graphics, RealPoint{0, 0}, 0.02f, -2);
  }));
  // A million world units are over a hundred million pixels, far beyond a 16-bit coordinate.
  EXPECT_TRUE(raises(ErrorCode::overflow, [&] {
    draw_circle(graphics, RealPoint{0, 0}, 1e6f, 9);
  }));
  // A new Screen stays in text mode until set_graphics_mode is called.
  Screen text_mode;
  EXPECT_TRUE(raises(ErrorCode::illegal_function_call, [&] {
    draw_circle(text_mode.graphics, IntPoint{0, 0}, 1.0f, 9);
  }));
  EXPECT_TRUE(raises(ErrorCode::illegal_function_call, [&] {
    draw_line(text_mode.graphics, IntPoint{0, 0}, IntPoint{5, 5}, 9);
  }));
  EXPECT_TRUE(raises(ErrorCode::illegal_function_call, [&] {
    flood_fill(text_mode.graphics, RealPoint{1, 1}, 9);
  }));

  Screen no_window;
  no_window.graphics.set_graphics_mode();
  // 32767.5 rounds to the even 32768, one more than a signed 16-bit number holds; 32767 is the
  // last that fits.
  EXPECT_TRUE(raises(ErrorCode::overflow, [&] {
    draw_circle(no_window.graphics, IntPoint{0, 0}, 32767.5f, 9);
  }));
  // The largest radius is drawn, clipped to the screen.
  draw_circle(no_window.graphics, IntPoint{0, 0}, 32767.0f, 9);
  // Around the corner (0, 0) an outline this large passes far outside the screen, so success here
  // means returning without an error and leaving no pixel.
  EXPECT_TRUE(pixels_of_colour(no_window.frame_buffer, 9).empty());
}

}  // namespace
}  // namespace vp
