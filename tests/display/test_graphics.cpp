/*
 * Checks the graphics state behind the drawing calls: entering the mode, the viewport, the world
 * window, the mapping of points to pixels, clearing, and colour arguments. The tests share a
 * pattern: build a screen, enter graphics mode, change one setting, then read the pixels, the clip
 * rectangle or the current point. Order matters, because a viewport, a window or a point is
 * refused while the screen is still in text mode. Resolving a point also moves the current point,
 * so tests use it both to ask for a mapping and to disturb the state.
 */
#include "display/graphics.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "real/extended.h"
#include "tests/display/graphics_fixture.h"

namespace vp {
namespace {

using testing_support::changed_pixels;
using testing_support::every_pixel_is;
using testing_support::pixels_of_colour;
using testing_support::PixelSet;
using testing_support::raises;
using testing_support::rectangle_pixels;
using testing_support::Screen;

TEST(GraphicsMode, EntersWithABlackScreenTheStandardPaletteAndAFreshState) {
  Screen screen;
  // The pixels, cursor and text colour are set to unusual values first, so that the checks below
  // prove a reset and not just a starting value.
  screen.frame_buffer.fill(7);
  screen.text_state.text_cursor = {12, 40};
  screen.text_state.text_colour = 3;
  screen.graphics.set_graphics_mode();

  EXPECT_TRUE(screen.graphics.graphics_mode());
  EXPECT_TRUE(every_pixel_is(screen.frame_buffer, 0));
  EXPECT_EQ(screen.frame_buffer.palette(), standard_palette);
  EXPECT_EQ(screen.frame_buffer.palette()[6], (PaletteEntry{0x14, {0xAA, 0x55, 0x00}}));
  EXPECT_EQ(screen.frame_buffer.palette()[9], (PaletteEntry{0x39, {0x55, 0x55, 0xFF}}));
  EXPECT_EQ(screen.text_state.text_cursor, (TextCursor{1, 1}));
  EXPECT_EQ(screen.graphics.default_colour(), 15);
  EXPECT_EQ(screen.graphics.clip_rectangle(), (ClipRectangle{0, 0, 639, 349}));
  EXPECT_FALSE(screen.graphics.viewport_on());
  EXPECT_FALSE(screen.graphics.window_on());
  // The centre of the clip rectangle with halves rounded up: 639 / 2 = 319.5 gives 320 and 349 / 2
  // = 174.5 gives 175.
  EXPECT_EQ(screen.graphics.current_point(), (Pixel{320, 175}));
}

TEST(GraphicsMode, EnteringItAgainChangesNothing) {
  Screen screen;
  screen.set_program_screen();
  screen.frame_buffer.set(3, 4, 12);
  screen.text_state.text_cursor = {4, 1};
  // The mode is already on, so this call must leave the pixels, cursor, viewport and window as
  // they are.
  screen.graphics.set_graphics_mode();
  EXPECT_EQ(screen.frame_buffer.at(3, 4), 12);
  EXPECT_EQ(screen.text_state.text_cursor, (TextCursor{4, 1}));
  EXPECT_TRUE(screen.graphics.viewport_on());
  EXPECT_TRUE(screen.graphics.window_on());
}

TEST(GraphicsMode, ADisplayWithoutTheModeIsAnIllegalFunctionCall) {
  Screen screen;
  screen.platform.graphics_available = false;
  EXPECT_TRUE(
      raises(ErrorCode::illegal_function_call, [&] { screen.graphics.set_graphics_mode(); }));
  EXPECT_FALSE(screen.graphics.graphics_mode());
}

TEST(Viewport, TheProgramsViewportIsFilledBlackAndFramedYellowOnePixelOutside) {
  Screen screen;
  screen.graphics.set_graphics_mode();
  screen.frame_buffer.fill(9);
  screen.graphics.set_viewport(180, 17, 595, 330, 0, 14);

  EXPECT_EQ(pixels_of_colour(screen.frame_buffer, 0), rectangle_pixels(180, 17, 595, 330));
  // The frame is the rectangle one pixel larger on each side, less the viewport itself.
  PixelSet frame = rectangle_pixels(179, 16, 596, 331);
  for (const auto& inside : rectangle_pixels(180, 17, 595, 330)) frame.erase(inside);
  EXPECT_EQ(pixels_of_colour(screen.frame_buffer, 14), frame);
  EXPECT_EQ(pixels_of_colour(screen.frame_buffer, 9).size(),
            std::size_t{screen_width * screen_height} - rectangle_pixels(179, 16, 596, 331).size());
  EXPECT_EQ(screen.graphics.clip_rectangle(), (ClipRectangle{180, 17, 595, 330}));
  // Setting a viewport moves the current point to its centre: (180 + 595) / 2 = 387.5 gives 388
  // and (17 + 330) / 2 = 173.5 gives 174.
  EXPECT_EQ(screen.graphics.current_point(), (Pixel{388, 174}));
}

TEST(Viewport, CornersComeInAnyOrderAndMinusOneLeavesFillAndFrameOut) {
  Screen screen;
  screen.graphics.set_graphics_mode();
  screen.frame_buffer.fill(9);
  const FrameBuffer before = screen.frame_buffer;
  screen.graphics.set_viewport(20, 30, 10, 5, -1, -1);
  EXPECT_TRUE(changed_pixels(before, screen.frame_buffer).empty());
  EXPECT_EQ(screen.graphics.clip_rectangle(), (ClipRectangle{10, 5, 20, 30}));
  // The origin is the upper left corner after sorting, (10, 5), not the corner that was passed
  // first.
  EXPECT_EQ(screen.graphics.resolve(IntPoint{0, 0}), (Pixel{10, 5}));
}

TEST(Viewport, AFrameAtTheScreenEdgeIsClippedToTheScreen) {
  Screen screen;
  screen.graphics.set_graphics_mode();
  screen.graphics.set_viewport(0, 0, 639, 349, -1, 4);
  // The frame would lie on columns -1 and 640 and rows -1 and 350, so none of it is on the screen.
  EXPECT_TRUE(pixels_of_colour(screen.frame_buffer, 4).empty());
  screen.graphics.set_viewport(0, 0, 9, 9, 2, 4);
  PixelSet frame;
  // Of the frame around 0 to 9, only row 10 and column 10 are on the screen. They meet at (10,
  // 10), which the set holds once, so 21 pixels remain.
  for (int i = 0; i <= 10; ++i) {
    frame.emplace(i, 10);
    frame.emplace(10, i);
  }
  EXPECT_EQ(pixels_of_colour(screen.frame_buffer, 4), frame);
  EXPECT_EQ(pixels_of_colour(screen.frame_buffer, 2), rectangle_pixels(0, 0, 9, 9));
}

TEST(Viewport, RefusesEqualCornersCoordinatesOutOfRangeAndTextMode) {
  struct Case {
    std::int16_t x1, y1, x2, y2;
  };
  // In turn: equal x, equal y, one past the right edge, one past the bottom edge, negative x,
  // negative y, and corners that are both negative and equal.
  const Case refused[] = {
      {10, 10, 10, 20}, {10, 10, 20, 10}, {10, 10, 640, 20}, {10, 10, 20, 350},
      {-1, 10, 20, 20}, {10, -5, 20, 20}, {-1, -1, -1, -1},
  };
  for (const auto& c : refused) {
    // A new screen for each case, so that viewport_on() tells about this refusal alone.
    Screen screen;
    screen.graphics.set_graphics_mode();
    EXPECT_TRUE(raises(ErrorCode::illegal_function_call,
                       [&] { screen.graphics.set_viewport(c.x1, c.y1, c.x2, c.y2, 0, 14); }))
        << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
    EXPECT_FALSE(screen.graphics.viewport_on());
  }
  Screen text_mode;
  EXPECT_TRUE(raises(ErrorCode::illegal_function_call,
                     [&] { text_mode.graphics.set_viewport(180, 17, 595, 330, 0, 14); }));
}

TEST(WorldWindow, ScalesAreTheExtentOverTheWidthRoundedOnceToDouble) {
  Screen screen;
  screen.set_program_screen();
  const WorldWindow& window = screen.graphics.world_window();
  // The extents are 595 - 180 = 415 and 330 - 17 = 313 over a world width of 3. Bit patterns are
  // compared because an error in the last place would move points that lie on a tie.
  EXPECT_EQ(std::bit_cast<std::uint64_t>(window.sx), std::bit_cast<std::uint64_t>(415.0 / 3.0));
  EXPECT_EQ(std::bit_cast<std::uint64_t>(window.sy), std::bit_cast<std::uint64_t>(313.0 / 3.0));
  // Rounded once, from the 64-bit quotient: up for the one, down for the other.
  EXPECT_GT(Extended{window.sx}, Extended{415.0} / 3);
  EXPECT_LT(Extended{window.sy}, Extended{313.0} / 3);
}

TEST(WorldWindow, TheProgramsWindowMapsTheWorkedPointsOntoTheirPixels) {
  struct Case {
    float x, y;
    Pixel pixel;
  };
  // The origin shows why the scales must be exact. 1.5 * sx is just above 207.5 and rounds to 208,
  // giving column 388; 1.5 * sy is just below 156.5 and rounds to 156, giving row 173. Points
  // beyond the window, such as y = 1.55, still map to a pixel, here row 12 above the viewport.
  const Case table[] = {
      {0, 0, {388, 173}},         {1, 0, {526, 173}},      {-1, 0, {249, 173}},
      {-1.5f, -1.5f, {180, 330}}, {1.5f, 1.5f, {595, 17}}, {0, 0.55f, {388, 116}},
      {0, -0.55f, {388, 231}},    {0, 1.55f, {388, 12}},   {0, -1.55f, {388, 335}},
  };
  Screen screen;
  screen.set_program_screen();
  for (const auto& c : table) {
    EXPECT_EQ(screen.graphics.resolve(RealPoint{c.x, c.y}), c.pixel) << c.x << ", " << c.y;
    EXPECT_EQ(screen.graphics.current_point(), c.pixel);
  }
  // Integer points go through the window as well; without that this would be an offset of one
  // pixel.
  EXPECT_EQ(screen.graphics.resolve(IntPoint{1, 0}), (Pixel{526, 173}));
}

TEST(WorldWindow, CornersInAnyOrderYDownwardsAndTiesToEven) {
  Screen screen;
  screen.graphics.set_graphics_mode();
  // Scales of exactly one half put the odd world coordinates on ties.
  screen.graphics.set_world_window(1278, 698, 0, 0, true);
  EXPECT_EQ(screen.graphics.resolve(RealPoint{0, 0}), (Pixel{0, 0}));
  EXPECT_EQ(screen.graphics.resolve(RealPoint{1278, 698}), (Pixel{639, 349}));
  EXPECT_EQ(screen.graphics.resolve(RealPoint{1, 3}), (Pixel{0, 2}));
  EXPECT_EQ(screen.graphics.resolve(IntPoint{5, 7}), (Pixel{2, 4}));
  EXPECT_EQ(screen.graphics.current_point(), (Pixel{2, 4}));
}

TEST(WorldWindow, IsRefittedWhenTheViewportChanges) {
  Screen screen;
  screen.graphics.set_graphics_mode();
  screen.graphics.set_world_window(-1.5f, -1.5f, 1.5f, 1.5f);
  EXPECT_EQ(screen.graphics.resolve(RealPoint{1.5f, -1.5f}), (Pixel{639, 349}));
  // Only the viewport is set here. The window keeps its world corners, and its scales have to
  // follow the new rectangle.
  screen.graphics.set_viewport(180, 17, 595, 330, 0, 14);
  EXPECT_EQ(screen.graphics.resolve(RealPoint{1.5f, -1.5f}), (Pixel{595, 330}));
  EXPECT_EQ(screen.graphics.resolve(RealPoint{0, 0}), (Pixel{388, 173}));
}

// The same points again and again, and again after the window changes, each
// mapped as a screen that never saw the others maps it.
TEST(WorldWindow, APointMapsTheSameWhateverWasMappedBeforeIt) {
  // Repeats a point at once and after others, and has neighbours that share only x, so a result
  // wrongly kept from an earlier call would show.
  const RealPoint points[] = {{0.25f, -0.5f}, {-1, 1},        {0.25f, -0.5f}, {1, 0.5f}, {-1, 1},
                              {1, 0.5f},      {0.25f, -0.5f}, {0.25f, 1},     {-0.0f, 0}};
  // Each call builds its own screen, so the expected pixel cannot depend on an earlier mapping.
  const auto fresh_mapping = [](RealPoint point, bool y_down) {
    Screen fresh;
    fresh.set_program_screen();
    fresh.graphics.set_world_window(-2, -2, 2, 2, y_down);
    return fresh.graphics.resolve(point);
  };
  Screen screen;
  screen.set_program_screen();
  // Both directions run on the same screen. World y = 1 maps to row 95 with y upwards (78.25
  // rounds to 78, plus 17) and to row 252 with y downwards (234.75 rounds to 235), so nothing may
  // carry over.
  for (const bool y_down : {false, true}) {
    screen.graphics.set_world_window(-2, -2, 2, 2, y_down);
    for (const RealPoint point : points) {
      EXPECT_EQ(screen.graphics.resolve(point), fresh_mapping(point, y_down))
          << point.x << ", " << point.y << (y_down ? ", y down" : "");
    }
  }
}

TEST(WorldWindow, RefusesEqualCornersAndTextMode) {
  Screen screen;
  screen.graphics.set_graphics_mode();
  // Corners equal in just one coordinate are enough for a refusal, as the scale would divide by a
  // width of zero.
  EXPECT_TRUE(raises(ErrorCode::illegal_function_call,
                     [&] { screen.graphics.set_world_window(1, 0, 1, 2); }));
  EXPECT_TRUE(raises(ErrorCode::illegal_function_call,
                     [&] { screen.graphics.set_world_window(0, 2, 1, 2); }));
  EXPECT_FALSE(screen.graphics.window_on());
  Screen text_mode;
  EXPECT_TRUE(raises(ErrorCode::illegal_function_call,
                     [&] { text_mode.graphics.set_world_window(-1.5f, -1.5f, 1.5f, 1.5f); }));
}

TEST(PointResolution, WithoutAWindowIntegersAreOffsetAndRealsRoundedToEven) {
  Screen screen;
  screen.graphics.set_graphics_mode();
  screen.graphics.set_viewport(180, 17, 595, 330, -1, -1);
  struct Case {
    float x, y;
    Pixel pixel;
  };
  // Rounding comes before the offset: 1.5 rounds to 2 and 17 + 2 = 19, whereas 18.5 would round to
  // 18. Likewise -0.5 rounds to 0 and gives 17, not 16.
  const Case reals[] = {
      {0.5f, 1.5f, {180, 19}},
      {2.5f, -0.5f, {182, 17}},
      {-1.5f, 3.49f, {178, 20}},
      {7.51f, 0, {188, 17}},
  };
  for (const auto& c : reals) {
    EXPECT_EQ(screen.graphics.resolve(RealPoint{c.x, c.y}), c.pixel) << c.x << ", " << c.y;
  }
  // Resolving does not clip: -200 + 180 = -20 and 400 + 17 = 417 are returned though both lie off
  // the screen.
  EXPECT_EQ(screen.graphics.resolve(IntPoint{-200, 400}), (Pixel{-20, 417}));
  // Only the low 16 bits of a pixel coordinate count.
  EXPECT_EQ(screen.graphics.resolve(IntPoint{32767, 0}), (Pixel{-32768 + 179, 17}));
}

TEST(PointResolution, APixelNoIntegerHoldsIsAnOverflowAndTextModeIsRefused) {
  Screen screen;
  screen.graphics.set_graphics_mode();
  const float huge = 1e10f;
  EXPECT_TRUE(raises(ErrorCode::overflow, [&] { screen.graphics.resolve(RealPoint{huge, 0}); }));
  EXPECT_TRUE(raises(ErrorCode::overflow, [&] {
    screen.graphics.resolve(RealPoint{0, std::numeric_limits<float>::quiet_NaN()});
  }));
  screen.graphics.set_world_window(0, 0, 1, 1);
  // The same limit holds on the path through a window, where the scale makes the value larger
  // still.
  EXPECT_TRUE(raises(ErrorCode::overflow, [&] { screen.graphics.resolve(RealPoint{huge, 0}); }));

  Screen text_mode;
  EXPECT_TRUE(raises(ErrorCode::illegal_function_call, [&] {
    text_mode.graphics.resolve(IntPoint{1, 1});
  }));
  EXPECT_TRUE(raises(ErrorCode::illegal_function_call, [&] {
    text_mode.graphics.resolve(RealPoint{1, 1});
  }));
}

TEST(ClearViewport, WithAViewportChangesExactlyTheViewportsPixels) {
  Screen screen;
  screen.graphics.set_graphics_mode();
  screen.frame_buffer.fill(9);
  screen.set_program_screen();
  // Text drawn across the viewport's edge: inside it goes, outside it stays.
  for (int x = 100; x < 300; ++x) {
    for (int y = 2; y < 40; ++y) screen.frame_buffer.set(x, y, 11);
  }
  // Gives the whole viewport a colour other than black, so that each pixel cleared counts as a
  // change.
  for (const auto& [x, y] : rectangle_pixels(180, 17, 595, 330)) screen.frame_buffer.set(x, y, 11);
  screen.text_state.text_cursor = {4, 1};
  // Moves the current point off the centre, so that finding it there after the clear shows it was
  // put back.
  screen.graphics.resolve(RealPoint{1, 1});
  const FrameBuffer before = screen.frame_buffer;
  screen.graphics.clear_viewport();

  EXPECT_EQ(changed_pixels(before, screen.frame_buffer), rectangle_pixels(180, 17, 595, 330));
  EXPECT_EQ(pixels_of_colour(screen.frame_buffer, 0), rectangle_pixels(180, 17, 595, 330));
  // With a viewport on, clearing leaves the text cursor alone; without one, as in the next test,
  // it goes home to (1, 1).
  EXPECT_EQ(screen.text_state.text_cursor, (TextCursor{4, 1}));
  EXPECT_EQ(screen.graphics.current_point(), (Pixel{388, 174}));
  EXPECT_TRUE(screen.graphics.window_on());
  EXPECT_EQ(screen.graphics.resolve(RealPoint{0, 0}), (Pixel{388, 173}));
}

TEST(ClearViewport, WithoutAViewportClearsTheScreenAndHomesTheCursor) {
  Screen screen;
  screen.graphics.set_graphics_mode();
  screen.frame_buffer.fill(9);
  screen.text_state.text_cursor = {4, 7};
  screen.graphics.resolve(IntPoint{5, 5});
  screen.graphics.clear_viewport();
  EXPECT_TRUE(every_pixel_is(screen.frame_buffer, 0));
  EXPECT_EQ(screen.text_state.text_cursor, (TextCursor{1, 1}));
  EXPECT_EQ(screen.graphics.current_point(), (Pixel{320, 175}));
}

TEST(ClearViewport, InTextModeClearsTheTextScreenAndLeavesTheGraphicsAlone) {
  Screen screen;
  screen.frame_buffer.fill(5);
  screen.text_state.text_cursor = {9, 9};
  screen.graphics.clear_viewport();
  // In text mode the clearing is handed to the platform, and the frame buffer keeps its 5s.
  EXPECT_EQ(screen.platform.text_screen_clears, 1);
  EXPECT_EQ(screen.text_state.text_cursor, (TextCursor{1, 1}));
  EXPECT_TRUE(every_pixel_is(screen.frame_buffer, 5));
  EXPECT_FALSE(screen.graphics.graphics_mode());
}

TEST(ColourArguments, MinusOneIsTheTextColourAndOthersKeepTheirLowEightBitsUpTo15) {
  Screen screen;
  screen.graphics.set_graphics_mode();
  screen.text_state.text_colour = 3;
  struct Case {
    int argument;
    std::uint8_t colour;
  };
  // After the low eight bits are taken, values above 15 become 15: 265 leaves 9, -2 leaves 254 and
  // so 15, and -256 leaves 0. Only -1 is singled out before that step.
  const Case table[] = {{-1, 3},   {0, 0},   {9, 9},   {15, 15}, {16, 15},
                        {255, 15}, {256, 0}, {265, 9}, {-2, 15}, {-256, 0}};
  for (const auto& c : table) {
    EXPECT_EQ(screen.graphics.drawing_colour(c.argument), c.colour) << c.argument;
  }
  // The viewport's fill colour follows the same rule, so 16 paints with 15.
  screen.graphics.set_viewport(10, 10, 20, 20, 16, -1);
  EXPECT_EQ(screen.frame_buffer.at(15, 15), 15);
}

}  // namespace
}  // namespace vp
