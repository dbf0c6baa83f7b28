/*
 * Checks flood filling by comparing the frame buffer before and after a fill. Most tests draw a
 * barrier, copy the buffer, fill, and look at the changed pixels, the current point or the error
 * raised. The random test takes its expectation from a simple search over the copied picture,
 * which shares no code with the fill. The replaced global allocation operators feed one counter,
 * so a test reads it right before and right after the calls it measures.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <random>
#include <vector>

#include "display/drawing.h"
#include "tests/display/graphics_fixture.h"

// Every allocation of this test program is counted, so that a test can say
// that a fill made none.
namespace {
std::atomic<long> allocations{0};
}  // namespace

// A request for zero bytes asks malloc for one, because malloc(0) may return null and operator new
// must not.
void* operator new(std::size_t size) {
  allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}
void operator delete(void* memory) noexcept {
  std::free(memory);
}
// The sized form is replaced too, so that whichever form the compiler picks, memory from malloc
// goes back through free.
void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace vp {
namespace {

using testing_support::changed_pixels;
using testing_support::every_pixel_is;
using testing_support::inside_of_radius_3;
using testing_support::offset_pixels;
using testing_support::pixels_of_colour;
using testing_support::PixelSet;
using testing_support::raises;
using testing_support::rectangle_pixels;
using testing_support::Screen;

// The pixels a fill must paint, found the plain way: every pixel reachable
// from the start by steps left, right, up and down through pixels inside the
// clip rectangle that lack the border colour.
PixelSet reachable(const FrameBuffer& frame_buffer, const ClipRectangle& clip, Pixel start,
                   std::uint8_t border) {
  // Doubles as the visited mark: a pixel is pushed only when emplace inserts it for the first
  // time, so the loop ends.
  PixelSet seen;
  std::vector<Pixel> to_visit;
  const auto visit = [&](int x, int y) {
    // The clip test comes first, so the frame buffer is not read at a neighbour outside the
    // rectangle.
    if (clip.contains({x, y}) && frame_buffer.at(x, y) != border && seen.emplace(x, y).second) {
      to_visit.push_back({x, y});
    }
  };
  visit(start.x, start.y);
  while (!to_visit.empty()) {
    const Pixel p = to_visit.back();
    to_visit.pop_back();
    visit(p.x - 1, p.y);
    visit(p.x + 1, p.y);
    visit(p.x, p.y - 1);
    visit(p.x, p.y + 1);
  }
  return seen;
}

TEST(FloodFill, FromOneOneTurnsTheWholeFreshScreenLightBlueWithTwoQueueEntries) {
  Screen screen(2);
  screen.graphics.set_graphics_mode();
  flood_fill(screen.graphics, IntPoint{1, 1}, 9);
  EXPECT_TRUE(every_pixel_is(screen.frame_buffer, 9));
  EXPECT_EQ(screen.graphics.current_point(), (Pixel{1, 1}));
}

TEST(FloodFill, InsideTheRadius3RingPaintsExactlyItsElevenInsidePixels) {
  Screen screen;
  screen.set_program_screen();
  // The radius is 0.02 * 415/3 = 2.77 pixels, which rounds to 3.
  draw_circle(screen.graphics, RealPoint{0, 0}, 0.02f, 9);
  // Copied after the circle is drawn, so the ring itself does not count as a change.
  const FrameBuffer before = screen.frame_buffer;
  flood_fill(screen.graphics, RealPoint{0, 0}, 9);
  EXPECT_EQ(changed_pixels(before, screen.frame_buffer),
            offset_pixels({388, 173}, inside_of_radius_3));
  EXPECT_EQ(screen.graphics.current_point(), (Pixel{388, 173}));
}

TEST(FloodFill, AStartOnTheBorderColourOrOutsideTheViewportChangesNothing) {
  Screen screen;
  screen.set_program_screen();
  draw_circle(screen.graphics, RealPoint{0, 0}, 0.02f, 9);
  const FrameBuffer before = screen.frame_buffer;
  flood_fill(screen.graphics, RealPoint{0, -0.015f}, 9);  // on the ring's bottom row
  EXPECT_EQ(screen.graphics.current_point(), (Pixel{388, 175}));
  // Lands on row 12, above the viewport's top row 17. Paint 4 is not the colour found there, so
  // only the clip rectangle can stop this fill.
  flood_fill(screen.graphics, RealPoint{0, 1.55f}, 4);
  EXPECT_EQ(screen.graphics.current_point(), (Pixel{388, 12}));
  flood_fill(screen.graphics, RealPoint{-1.6f, 0}, 4);
  EXPECT_TRUE(changed_pixels(before, screen.frame_buffer).empty());
}

TEST(FloodFill, AnExplicitBorderStopsThePaintAndIsNeverPainted) {
  Screen screen;
  screen.graphics.set_graphics_mode();
  screen.graphics.set_viewport(10, 10, 40, 30, -1, 4);
  // This pixel has the paint colour but not the border colour 4, so the fill has to pass over it
  // rather than stop.
  screen.frame_buffer.set(20, 20, 2);  // already the paint colour, inside
  flood_fill(screen.graphics, IntPoint{5, 5}, 2, 4);
  EXPECT_EQ(pixels_of_colour(screen.frame_buffer, 2), rectangle_pixels(10, 10, 40, 30));
  // The frame spans columns 9 to 41 and rows 9 to 31: two rows of 33 pixels and two columns of 21
  // between them.
  EXPECT_EQ(pixels_of_colour(screen.frame_buffer, 4).size(), std::size_t{2 * 33 + 2 * 21});
  // The whole screen: the frame is the border, so its inside is all there is.
  screen.graphics.set_graphics_mode();
  screen.graphics.set_viewport(10, 10, 40, 30, 0, 4);
  screen.graphics.set_viewport(0, 0, 639, 349, -1, -1);
  // Paint -1 stands for the text colour, here 15.
  flood_fill(screen.graphics, IntPoint{20, 20}, -1, 4);
  EXPECT_EQ(pixels_of_colour(screen.frame_buffer, 15), rectangle_pixels(10, 10, 40, 30));
}

TEST(FloodFill, AllocatesNothingWhateverItsBorderColour) {
  Screen screen;
  screen.graphics.set_graphics_mode();
  screen.graphics.set_viewport(10, 10, 40, 30, -1, red);
  const long before = allocations.load();
  flood_fill(screen.graphics, IntPoint{5, 5}, green, red);
  flood_fill(screen.graphics, IntPoint{5, 5}, light_blue, red);
  // Without a border argument the paint colour is the border, so the red frame no longer counts
  // and the viewport alone holds the paint to 31 * 21 pixels.
  flood_fill(screen.graphics, IntPoint{5, 5}, yellow);
  // Must come before pixels_of_colour, which builds a set and so allocates.
  EXPECT_EQ(allocations.load(), before);
  EXPECT_EQ(pixels_of_colour(screen.frame_buffer, yellow).size(), std::size_t{31 * 21});
}

TEST(FloodFill, RunsOutOfMemoryWhenItsQueueIsTooSmallKeepingWhatItPainted) {
  // One queue entry is too few even for an empty screen: the fill fails before painting, yet the
  // current point has already moved.
  Screen no_room(1);
  no_room.graphics.set_graphics_mode();
  EXPECT_TRUE(raises(ErrorCode::out_of_memory, [&] {
    flood_fill(no_room.graphics, IntPoint{1, 1}, 9);
  }));
  EXPECT_TRUE(every_pixel_is(no_room.frame_buffer, 0));
  EXPECT_EQ(no_room.graphics.current_point(), (Pixel{1, 1}));

  // A comb of columns, each a span of its own on every row below the seed.
  Screen comb(2);
  comb.graphics.set_graphics_mode();
  // Row 0 stays black and joins the 320 even columns 0 to 638, which are the separate spans below
  // it.
  for (int x = 1; x < screen_width; x += 2) {
    for (int y = 1; y < screen_height; ++y) comb.frame_buffer.set(x, y, 9);
  }
  const FrameBuffer comb_picture = comb.frame_buffer;
  EXPECT_TRUE(raises(ErrorCode::out_of_memory, [&] {
    flood_fill(comb.graphics, IntPoint{0, 0}, 9);
  }));
  // The far end of the seed row and the first gap under it are painted, so the error came midway
  // and undid nothing.
  EXPECT_EQ(comb.frame_buffer.at(638, 0), 9);
  EXPECT_EQ(comb.frame_buffer.at(0, 1), 9);

  Screen roomy;
  roomy.graphics.set_graphics_mode();
  // Assigned after entering graphics mode, since entering blackens the screen.
  roomy.frame_buffer = comb_picture;
  flood_fill(roomy.graphics, IntPoint{0, 0}, 9);
  EXPECT_TRUE(every_pixel_is(roomy.frame_buffer, 9));
}

// Random rectangles, circles and lines in a few colours on a random viewport.
void draw_random_picture(Graphics& graphics, std::mt19937& random) {
  std::uniform_int_distribution<int> colour(1, 3), shape(0, 2), count(3, 25);
  // Positions reach past the viewport, which is at most 121 pixels wide, so shapes are also cut
  // off at its edges.
  std::uniform_int_distribution<int> x(-20, 140), y(-20, 100), size(1, 40);
  const auto point = [&] {
    return IntPoint{static_cast<std::int16_t>(x(random)), static_cast<std::int16_t>(y(random))};
  };
  for (int i = count(random); i > 0; --i) {
    const int c = colour(random);
    switch (shape(random)) {
      case 0: {
        const IntPoint corner = point();
        const int w = size(random), h = size(random);
        // A solid rectangle is a stack of h horizontal lines, each w + 1 pixels long because both
        // ends are drawn.
        for (int dy = 0; dy < h; ++dy) {
          draw_line(graphics, IntPoint{corner.x, static_cast<std::int16_t>(corner.y + dy)},
                    IntPoint{static_cast<std::int16_t>(corner.x + w),
                             static_cast<std::int16_t>(corner.y + dy)},
                    c);
        }
        break;
      }
      case 1:
        draw_circle(graphics, point(), static_cast<float>(size(random)), c);
        break;
      default:
        draw_line(graphics, point(), point(), c);
        break;
    }
  }
}

TEST(FloodFill, PaintsExactlyTheReachablePixelsOfRandomPictures) {
  std::mt19937 random(7041);
  // The largest corners are 500 + 120 = 620 and 250 + 120 * 3 / 4 + 1 = 341, both on the screen.
  // The + 1 keeps the height above zero when the extent is 1, as equal corners are refused.
  std::uniform_int_distribution<int> corner_x(0, 500), corner_y(0, 250), extent(1, 120);
  std::uniform_int_distribution<int> start_x(-5, 125), start_y(-5, 125), colour(1, 4);
  std::bernoulli_distribution explicit_border(0.3);
  for (int picture = 0; picture < 300; ++picture) {
    Screen screen;
    screen.graphics.set_graphics_mode();
    const int left = corner_x(random), top = corner_y(random);
    screen.graphics.set_viewport(static_cast<std::int16_t>(left), static_cast<std::int16_t>(top),
                                 static_cast<std::int16_t>(left + extent(random)),
                                 static_cast<std::int16_t>(top + extent(random) * 3 / 4 + 1),
                                 colour(random) - 1, -1);
    draw_random_picture(screen.graphics, random);
    const IntPoint start{static_cast<std::int16_t>(start_x(random)),
                         static_cast<std::int16_t>(start_y(random))};
    const int paint = colour(random);
    const int border = explicit_border(random) ? colour(random) : -1;
    const auto paint_colour = static_cast<std::uint8_t>(paint);
    const auto border_colour = static_cast<std::uint8_t>(border == -1 ? paint : border);

    const FrameBuffer before = screen.frame_buffer;
    // No world window is set, so a start point is simply offset by the viewport's corner. It may
    // fall outside, and then nothing is expected to change.
    const Pixel seed{start.x + left, start.y + top};
    const PixelSet expected =
        reachable(before, screen.graphics.clip_rectangle(), seed, border_colour);
    flood_fill(screen.graphics, start, paint, border);

    PixelSet painted;
    // With a separate border colour, reachable pixels may already have the paint colour; they do
    // not show up as changes.
    for (const auto& [x, y] : expected) {
      if (before.at(x, y) != paint_colour) painted.emplace(x, y);
    }
    ASSERT_EQ(changed_pixels(before, screen.frame_buffer), painted)
        << "picture " << picture << " paint " << paint << " border " << border << " start colour "
        << int{before.at(seed.x, seed.y)};
    // The comparison above tells where pixels changed, this one that they got the right colour.
    for (const auto& [x, y] : expected) ASSERT_EQ(screen.frame_buffer.at(x, y), paint_colour);
  }
}

}  // namespace
}  // namespace vp
