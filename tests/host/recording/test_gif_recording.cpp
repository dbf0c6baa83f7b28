/*
 * Records pictures into a scratch folder and reads the finished GIF back with giflib, so the
 * writer is judged by an independent decoder. The fixture supplies a frame buffer with a known row
 * of colours and a path; a test captures frames, calls finish, and only then opens the file.
 * read_gif replays the pictures over one screen, which lets tests compare both the stored
 * rectangles and what a viewer would see after each of them.
 */
#include "host/recording/gif_file_recording.h"

#include <gif_lib.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "testing/scratch_folder.h"

namespace vp {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// One picture as giflib's own reader finds it in the file.
struct ReadPicture {
  PixelRectangle area;
  // In hundredths of a second, GIF's own unit.
  int delay = 0;
  int transparent = NO_TRANSPARENT_COLOR;
  int disposal = DISPOSAL_UNSPECIFIED;
  bool local_colours = false;
  std::vector<std::uint8_t> screen;  // the whole screen once it is drawn
};

struct ReadGif {
  std::vector<Rgb> colours;
  bool loops = false;
  std::vector<ReadPicture> pictures;
};

// The name block has to be followed by another block, since the loop count is stored in the data
// after it. That is why the search stops one short of the last block.
bool is_loop_extension(const SavedImage& image) {
  for (int i = 0; i + 1 < image.ExtensionBlockCount; ++i) {
    const ExtensionBlock& block = image.ExtensionBlocks[i];
    if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
        std::equal(block.Bytes, block.Bytes + 11, "NETSCAPE2.0")) {
      return true;
    }
  }
  return false;
}

// An unreadable file is reported as a test failure and gives an empty result, so callers assert
// the number of pictures before they index them.
ReadGif read_gif(const std::string& path) {
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr || DGifSlurp(gif) != GIF_OK) {
    ADD_FAILURE() << "cannot read " << path;
    if (gif != nullptr) DGifCloseFile(gif, &error);
    return {};
  }
  ReadGif read;
  EXPECT_EQ(gif->SWidth, screen_width);
  EXPECT_EQ(gif->SHeight, screen_height);
  for (int i = 0; i < gif->SColorMap->ColorCount; ++i) {
    const GifColorType& c = gif->SColorMap->Colors[i];
    read.colours.push_back({c.Red, c.Green, c.Blue});
  }
  // One screen serves the whole file, because a later picture holds only its own rectangle and
  // relies on what was drawn before.
  std::vector<std::uint8_t> screen(screen_width * screen_height, 0);
  for (int n = 0; n < gif->ImageCount; ++n) {
    const SavedImage& image = gif->SavedImages[n];
    read.loops = read.loops || is_loop_extension(image);
    GraphicsControlBlock control{};
    // Where a picture has no control block, giflib fills in NO_TRANSPARENT_COLOR, which is -1. No
    // pixel byte equals that, so each pixel of such a picture is drawn.
    DGifSavedExtensionToGCB(gif, n, &control);
    ReadPicture picture{
        {image.ImageDesc.Left, image.ImageDesc.Top, image.ImageDesc.Width, image.ImageDesc.Height},
        control.DelayTime,
        control.TransparentColor,
        control.DisposalMode,
        image.ImageDesc.ColorMap != nullptr,
        {}};
    const PixelRectangle& area = picture.area;
    for (int y = 0; y < area.height; ++y) {
      for (int x = 0; x < area.width; ++x) {
        const std::uint8_t pixel = image.RasterBits[y * area.width + x];
        // A transparent pixel leaves the earlier colour standing. Disposal is not acted on here,
        // so the replay is right for pictures that are left in place.
        if (pixel != control.TransparentColor) {
          screen[static_cast<std::size_t>((area.top + y) * screen_width + area.left + x)] = pixel;
        }
      }
    }
    // Copied, as the next picture draws on the same screen.
    picture.screen = screen;
    read.pictures.push_back(std::move(picture));
  }
  DGifCloseFile(gif, &error);
  return read;
}

// A copy, so a test can keep the expected pixels while it goes on drawing in the frame buffer.
std::vector<std::uint8_t> pixels_of(const FrameBuffer& frame_buffer) {
  return {frame_buffer.pixels().begin(), frame_buffer.pixels().end()};
}

class Recording : public ::testing::Test {
 protected:
  Recording() {
    picture.load_palette(standard_palette);
    // Row 100 repeats the colours 0 to 15, so the pixel at x = 30 starts as 14. Tests count on
    // this when they pick pixels that really change.
    for (int x = 0; x < screen_width; ++x) picture.set(x, 100, static_cast<std::uint8_t>(x % 16));
  }
  FrameBuffer picture;
  ScratchFolder folder;
  std::string path = folder.file("r.gif");
};

TEST_F(Recording, StartsWithTheWholeScreenInItsColoursAndLoops) {
  GifFileRecording recording(path, {});
  recording.capture(picture, true);
  ASSERT_TRUE(recording.finish());
  const ReadGif gif = read_gif(path);
  ASSERT_EQ(gif.colours.size(), 16u);
  for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(gif.colours[i], standard_palette[i].rgb) << i;
  EXPECT_TRUE(gif.loops);
  ASSERT_EQ(gif.pictures.size(), 1u);
  EXPECT_EQ(gif.pictures[0].area, (PixelRectangle{0, 0, screen_width, screen_height}));
  EXPECT_EQ(gif.pictures[0].transparent, NO_TRANSPARENT_COLOR);
  EXPECT_EQ(gif.pictures[0].screen, pixels_of(picture));
  // Nothing but the finished file may remain in the folder.
  EXPECT_THAT(folder.entries(), ElementsAre("r.gif"));
}

// Noise fills the compressor's dictionary many times over, one colour
// grows its strings to the longest widths, and a stripe of each colour comes
// between: every code width and every dictionary reset is read back.
TEST_F(Recording, PicturesOfNoiseAndOfOneColourReadBackExactly) {
  GifFileRecording recording(path, {});
  // The fixed seed gives the same noise on each run.
  std::mt19937 random(7);
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      picture.set(x, y, static_cast<std::uint8_t>(random() % 16));
    }
  }
  recording.capture(picture, true);
  const std::vector<std::uint8_t> noise = pixels_of(picture);
  picture.fill(3);
  recording.capture(picture, true);
  for (int y = 0; y < 16; ++y) {
    // Row 200 + y takes colour y, so rows 200 to 215 show all sixteen.
    for (int x = 0; x < screen_width; ++x) picture.set(x, y + 200, static_cast<std::uint8_t>(y));
  }
  recording.capture(picture, true);
  ASSERT_TRUE(recording.finish());
  const ReadGif gif = read_gif(path);
  ASSERT_EQ(gif.pictures.size(), 3u);
  EXPECT_EQ(gif.pictures[0].screen, noise);
  // Outside the stripes this screen still comes from the second picture, so its data is checked
  // here too.
  EXPECT_EQ(gif.pictures[2].screen, pixels_of(picture));
}

TEST_F(Recording, LaterPicturesCarryTheChangedRectangleWithAnUnusedColourTransparent) {
  GifFileRecording recording(path, {});
  recording.capture(picture, true);
  picture.set(10, 20, 2);   // colours 2 and 0 come, so 1 is free
  // This pixel was 14. Columns 10 to 30 of the row hold all sixteen colours, so a free colour
  // exists only if unchanged pixels are left out of the count.
  picture.set(30, 100, 0);  // in the row of every colour
  recording.capture(picture, true);
  ASSERT_TRUE(recording.finish());
  const ReadGif gif = read_gif(path);
  ASSERT_EQ(gif.pictures.size(), 2u);
  const ReadPicture& second = gif.pictures[1];
  // The smallest box around both pixels: columns 10 to 30 are 21 wide, rows 20 to 100 are 81 high.
  EXPECT_EQ(second.area, (PixelRectangle{10, 20, 21, 81}));
  EXPECT_EQ(second.transparent, 1);
  EXPECT_EQ(second.disposal, DISPOSE_DO_NOT);
  EXPECT_FALSE(second.local_colours);
  EXPECT_EQ(second.screen, pixels_of(picture));
}

TEST_F(Recording, AllSixteenColoursChangingLeavesNoneTransparent) {
  GifFileRecording recording(path, {});
  recording.capture(picture, true);
  // Each pixel moves to the next colour and 15 wraps to 0, so the sixteen changed pixels use up
  // every colour. None of the rectangle is unchanged, so it needs no transparent one.
  for (int x = 0; x < 16; ++x) picture.set(x, 100, static_cast<std::uint8_t>((x + 1) % 16));
  recording.capture(picture, true);
  ASSERT_TRUE(recording.finish());
  const ReadGif gif = read_gif(path);
  ASSERT_EQ(gif.pictures.size(), 2u);
  EXPECT_EQ(gif.pictures[1].area, (PixelRectangle{0, 100, 16, 1}));
  EXPECT_EQ(gif.pictures[1].transparent, NO_TRANSPARENT_COLOR);
  EXPECT_EQ(gif.pictures[1].screen, pixels_of(picture));
}

std::vector<int> delays_of(const ReadGif& gif) {
  std::vector<int> delays;
  for (const ReadPicture& picture : gif.pictures) delays.push_back(picture.delay);
  return delays;
}

// Frames that change nothing only lengthen the picture before; other looks
// add a picture only when they change it.
TEST_F(Recording, DelaysFollowTheFramesShown) {
  // The delays come out of a running total, so rounding does not pile up. Frames of 1/60 s end at
  // 1.67, 3.33, 5 and 6.67 hundredths, cut to 1, 3, 5 and 6. The steps are 1, 2, 2 and 1, and the
  // first two belong to the same picture. The key wait that changed the picture counts as one
  // frame.
  GifFileRecording recording(path, {});
  recording.capture(picture, true);   // 1/60 s: delay 1
  recording.capture(picture, true);   // unchanged: 2
  recording.capture(picture, false);  // a key wait, unchanged: nothing
  picture.set(0, 0, 5);
  recording.capture(picture, false);  // a key wait that changed: 2
  picture.set(0, 0, 6);
  recording.capture(picture, true);  // 1
  ASSERT_TRUE(recording.finish());
  EXPECT_THAT(delays_of(read_gif(path)), ElementsAre(3, 2, 1));
}

TEST_F(Recording, KeepsOneFrameInNWithDelaysForAllOfThem) {
  // At 30 frames a second, three frames last 10 hundredths. The seventh frame is kept and gets the
  // full 10 although no frame follows it.
  GifFileRecording recording(path, {30, 3});
  for (int frame = 0; frame < 7; ++frame) {
    picture.set(frame, 0, 7);
    recording.capture(picture, true);
  }
  ASSERT_TRUE(recording.finish());
  const ReadGif gif = read_gif(path);
  EXPECT_THAT(delays_of(gif), ElementsAre(10, 10, 10));
  // The kept frames are the first, fourth and seventh.
  EXPECT_EQ(gif.pictures[1].area, (PixelRectangle{1, 0, 3, 1}));
  EXPECT_EQ(gif.pictures[2].screen, pixels_of(picture));
}

// GIF's delays are 16 bits of hundredths: 656 s at one frame a second is
// the picture for 655.35 s and one that changes nothing for the rest.
TEST_F(Recording, AHoldPastTheLongestDelayIsSplitIntoPicturesThatAddUp) {
  // 656 s are 65600 hundredths, which split into 65535 and 65.
  GifFileRecording recording(path, {1, 656});
  for (int frame = 0; frame < 656; ++frame) recording.capture(picture, true);
  picture.set(0, 0, 7);
  recording.capture(picture, true);  // the next kept frame
  ASSERT_TRUE(recording.finish());
  const ReadGif gif = read_gif(path);
  EXPECT_THAT(delays_of(gif), ElementsAre(65535, 65, 65535, 65));
  // The filler picture only adds time, so the screen stays as it was.
  EXPECT_EQ(gif.pictures[1].screen, gif.pictures[0].screen);
  EXPECT_EQ(gif.pictures[3].screen, pixels_of(picture));
}

TEST_F(Recording, RunsFasterThanAHundredAFrameKeepFewerFrames) {
  // A frame lasts 0.4 hundredths here, too short for a delay of 1. With one frame kept in three,
  // the six frames end their pictures at 1.2 and 2.4, cut to 1 and 2, which gives two delays of 1.
  GifFileRecording recording(path, {250, 1});
  for (int frame = 0; frame < 6; ++frame) {
    picture.set(frame, 0, 7);
    recording.capture(picture, true);
  }
  ASSERT_TRUE(recording.finish());
  EXPECT_THAT(delays_of(read_gif(path)), ElementsAre(1, 1));
}

TEST_F(Recording, ANewPaletteBringsTheWholeScreenInItsOwnColours) {
  GifFileRecording recording(path, {});
  recording.capture(picture, true);
  Palette grey = standard_palette;
  // One changed entry is enough: the pixels keep their numbers, yet the picture may look different
  // all over.
  grey[3].rgb = {1, 2, 3};
  picture.load_palette(grey);
  recording.capture(picture, true);
  picture.set(5, 5, 9);
  recording.capture(picture, true);
  ASSERT_TRUE(recording.finish());
  const ReadGif gif = read_gif(path);
  ASSERT_EQ(gif.pictures.size(), 3u);
  EXPECT_EQ(gif.pictures[1].area, (PixelRectangle{0, 0, screen_width, screen_height}));
  EXPECT_TRUE(gif.pictures[1].local_colours);
  // The file's shared colours are still those of the first palette, so even a one-pixel picture
  // has to bring its own table.
  EXPECT_TRUE(gif.pictures[2].local_colours);
  EXPECT_EQ(gif.pictures[2].area, (PixelRectangle{5, 5, 1, 1}));
}

TEST_F(Recording, NothingCapturedLeavesNoFile) {
  {
    GifFileRecording recording(path, {});
    // With no frame there is nothing to write, and finish says so by returning false.
    EXPECT_FALSE(recording.finish());
  }
  EXPECT_THAT(folder.entries(), IsEmpty());
}

TEST_F(Recording, DroppedUnfinishedLeavesNoFile) {
  {
    // The recording ends here without finish, so its destructor has to discard what was captured.
    GifFileRecording recording(path, {});
    recording.capture(picture, true);
  }
  EXPECT_THAT(folder.entries(), IsEmpty());
}

}  // namespace
}  // namespace vp
