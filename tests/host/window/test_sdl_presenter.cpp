/*
 * Checks where the picture goes in a window and how it is enlarged. The rectangle tests expect the
 * largest centred 4:3 picture, alone or beside a side view of equal size. The last two tests cover
 * the whole factors to enlarge by, and the painting of an indexed frame buffer into 32-bit pixels
 * at such factors.
 */
#include "host/window/sdl_presenter.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vp {
namespace {

struct LetterboxCase {
  int width, height;
  SDL_Rect expected;
};

class Letterbox : public testing::TestWithParam<LetterboxCase> {};

TEST_P(Letterbox, KeepsTheFourByThreeShapeCentred) {
  const auto [width, height, expected] = GetParam();
  const SDL_Rect picture = letterbox(width, height);
  EXPECT_EQ(picture.x, expected.x);
  EXPECT_EQ(picture.y, expected.y);
  EXPECT_EQ(picture.w, expected.w);
  EXPECT_EQ(picture.h, expected.h);
}

// The side that runs out first sets the scale: 1920x1080 gives 1080 * 4 / 3 = 1440 wide and bars
// of (1920 - 1440) / 2 = 240. In 640x350 the width 466.67 rounds to 467, and the 173 left over
// puts 86 on the left and 87 on the right.
INSTANTIATE_TEST_SUITE_P(
    WindowSizes, Letterbox,
    testing::Values(LetterboxCase{640, 480, {0, 0, 640, 480}},        // scale 1 fills the window
                    LetterboxCase{1280, 960, {0, 0, 1280, 960}},      // scale 2 likewise
                    LetterboxCase{1920, 1080, {240, 0, 1440, 1080}},  // wide: bars left and right
                    LetterboxCase{800, 1000, {0, 200, 800, 600}},     // tall: bars above and below
                    LetterboxCase{640, 350, {86, 0, 467, 350}}));

// SDL_Rect is a C struct without operator==, so rectangles are compared as text, which also keeps
// a failure readable.
std::string rectangle_text(const SDL_Rect& r) {
  return std::to_string(r.x) + "," + std::to_string(r.y) + " " + std::to_string(r.w) + "x" +
         std::to_string(r.h);
}

// A window widened by one picture keeps the picture where and as large as it
// was; a full screen shares its width between the two.
TEST(SideBySide, ThePictureKeepsItsPlaceInAWindowWidenedByOnePicture) {
  for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1280, 960}}) {
    const SideBySide both = side_by_side(2 * width, height);
    EXPECT_EQ(rectangle_text(both.picture), rectangle_text(letterbox(width, height)));
    EXPECT_EQ(rectangle_text(both.side_view), rectangle_text({width, 0, width, height}));
  }
  // Each half is 960 wide, so the picture is 960 * 3 / 4 = 720 high and starts at (1080 - 720) / 2
  // = 180.
  const SideBySide full_screen = side_by_side(1920, 1080);
  EXPECT_EQ(rectangle_text(full_screen.picture), "0,180 960x720");
  EXPECT_EQ(rectangle_text(full_screen.side_view), "960,180 960x720");
}

// Each axis rounds up by itself against the 640x350 screen: 1440 / 640 = 2.25 gives 3, 1080 / 350
// = 3.09 gives 4.
TEST(Prescale, IsTheSmallestWholeFactorReachingTheFinalSize) {
  EXPECT_EQ(prescale_for(640, 480), (Prescale{1, 2}));
  EXPECT_EQ(prescale_for(1280, 960), (Prescale{2, 3}));
  EXPECT_EQ(prescale_for(1440, 1080), (Prescale{3, 4}));
  EXPECT_EQ(prescale_for(320, 240), (Prescale{1, 1}));
}

TEST(PaintPrescaled, RepeatsEveryPixelThroughThePaletteAndLeavesThePitchPadding) {
  auto frame_buffer = std::make_unique<FrameBuffer>();
  frame_buffer->load_palette(standard_palette);
  frame_buffer->set(0, 0, 14);
  frame_buffer->set(1, 0, 9);
  frame_buffer->set(639, 349, 15);
  const Prescale prescale{2, 3};
  // The pitch counts pixels, not bytes: 640 * 2 + 4 = 1284.
  const int pitch = screen_width * prescale.x + 4;  // rows padded, as textures may be
  // Differs from the four colours expected below, so a write into the padding shows.
  constexpr std::uint32_t untouched = 0x12345678;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(pitch * screen_height * prescale.y),
                                    untouched);
  paint_prescaled(*frame_buffer, prescale, pixels, pitch);

  const auto at = [&](int x, int y) { return pixels[static_cast<std::size_t>(y * pitch + x)]; };
  constexpr std::uint32_t black = 0xFF000000, yellow = 0xFFFFFF55, light_blue = 0xFF5555FF,
                          white = 0xFFFFFFFF;
  for (int y = 0; y < 3; ++y) {
    EXPECT_EQ(at(0, y), yellow);
    EXPECT_EQ(at(1, y), yellow);
    EXPECT_EQ(at(2, y), light_blue);
    EXPECT_EQ(at(3, y), light_blue);
    EXPECT_EQ(at(4, y), black);
    EXPECT_EQ(at(1280, y), untouched);
  }
  EXPECT_EQ(at(0, 3), black);
  // Pixel (639, 349) covers columns 1278 and 1279 of rows 1047 to 1049, the last corner before the
  // padding.
  for (int y = 1047; y < 1050; ++y) {
    EXPECT_EQ(at(1277, y), black);
    EXPECT_EQ(at(1278, y), white);
    EXPECT_EQ(at(1279, y), white);
    EXPECT_EQ(at(1280, y), untouched);
  }
}

}  // namespace
}  // namespace vp
