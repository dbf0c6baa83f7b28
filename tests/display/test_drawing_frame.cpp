/*
 * Draws one whole pendulum picture through the real drawing calls and compares it, colour by
 * colour, with pixel sets built by hand. Later shapes cover earlier ones, so each expected set has
 * the rod, drawn last, taken out of it.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "display/drawing.h"
#include "tests/display/graphics_fixture.h"

namespace vp {
namespace {

using testing_support::inside_of_radius_3;
using testing_support::offset_pixels;
using testing_support::pixels_of_colour;
using testing_support::PixelSet;
using testing_support::rectangle_pixels;
using testing_support::ring_of_radius_3;
using testing_support::Screen;

// The rod from (388, 200) to (401, 303) is y-major, 103 long, 13 across:
// column offset floor((4 * 13 * k + 3 * 103) / (4 * 103)) on row 200 + k.
PixelSet rod_pixels() {
  PixelSet rod;
  // The offset is 0 for k = 1 (361 / 412), 1 for k = 2 (413 / 412) and 13 for k = 103 (5665 /
  // 412), which ends on column 401.
  for (int k = 0; k <= 103; ++k) rod.emplace(388 + (52 * k + 309) / 412, 200 + k);
  return rod;
}

PixelSet without(PixelSet pixels, const PixelSet& removed) {
  for (const auto& pixel : removed) pixels.erase(pixel);
  return pixels;
}

TEST(PendulumFrame, TheStartingPositionGivesTheExactPictureOfPivotBobAndRod) {
  Screen screen;
  screen.graphics.set_graphics_mode();
  // Must precede the program screen, whose black viewport is then laid over the light blue.
  flood_fill(screen.graphics, IntPoint{1, 1}, light_blue);
  screen.set_program_screen();

  const RealPoint pivot{0.0f, -0.25f};
  // An angle of 0.1 puts the bob at about (0.0998, -1.2450), which maps to pixel (401, 303).
  const RealPoint bob{static_cast<float>(std::sin(0.1)), static_cast<float>(-std::cos(0.1) - 0.25)};
  draw_circle(screen.graphics, pivot, 0.02f, light_blue);
  flood_fill(screen.graphics, pivot, light_blue);
  // 0.0075 * 415/3 = 1.04 gives radius 1, hence the five-pixel disc below.
  draw_circle(screen.graphics, bob, 0.0075f, yellow);
  flood_fill(screen.graphics, bob, yellow);
  draw_line(screen.graphics, pivot, bob, dark_grey);
  EXPECT_EQ(screen.graphics.current_point(), (Pixel{401, 303}));

  const Pixel pivot_centre{388, 200}, bob_centre{401, 303};
  PixelSet pivot_disc = offset_pixels(pivot_centre, ring_of_radius_3);
  pivot_disc.merge(offset_pixels(pivot_centre, inside_of_radius_3));
  PixelSet bob_disc = offset_pixels(bob_centre, {{0, -1}, {-1, 0}, {1, 0}, {0, 1}, {0, 0}});
  const PixelSet rod = rod_pixels();
  ASSERT_TRUE(rod.contains({pivot_centre.x, pivot_centre.y}));
  ASSERT_TRUE(rod.contains({bob_centre.x, bob_centre.y}));

  const ClipRectangle viewport{180, 17, 595, 330};
  // Light blue also surrounds the viewport and yellow also frames it, so those two colours are
  // compared inside it only.
  const auto inside_viewport = [&](const PixelSet& pixels) {
    PixelSet inside;
    for (const auto& [x, y] : pixels) {
      if (viewport.contains({x, y})) inside.emplace(x, y);
    }
    return inside;
  };
  EXPECT_EQ(pixels_of_colour(screen.frame_buffer, dark_grey), rod);
  EXPECT_EQ(inside_viewport(pixels_of_colour(screen.frame_buffer, light_blue)),
            without(pivot_disc, rod));
  EXPECT_EQ(inside_viewport(pixels_of_colour(screen.frame_buffer, yellow)), without(bob_disc, rod));
  const PixelSet black_area =
      without(without(without(rectangle_pixels(180, 17, 595, 330), pivot_disc), bob_disc), rod);
  EXPECT_EQ(pixels_of_colour(screen.frame_buffer, black), black_area);
}

}  // namespace
}  // namespace vp
