/*
 * Writes frame buffers as PNG files and decodes them again, or makes the write fail and looks at
 * what is left. A good write must give back the size, the palette and every pixel index; a failed
 * one must throw FileWriteError. Each test also checks the folder's entries, so that a leftover
 * temporary file is noticed.
 */
#include "host/images/png_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <vector>

#include "host/files/atomic_file.h"
#include "testing/png_reading.h"
#include "testing/scratch_folder.h"

namespace vp {
namespace {

using testing_support::decode_png;
using testing_support::DecodedPng;

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every colour at many places, and a few pixels that a transposed or
// shifted write would move.
FrameBuffer patterned_picture() {
  FrameBuffer picture;
  picture.load_palette(standard_palette);
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      // The remainder keeps the index within 0 to 15. Neighbours always differ, by 7 or 8 along a
      // row and by 3 down a column: (1, 0) gives 7 and (0, 1) gives 3.
      picture.set(x, y, static_cast<std::uint8_t>((x * 7 + y * 3 + x / 5) % 16));
    }
  }
  // The four corners get four different colours, so a mirrored or upside-down picture cannot
  // match.
  picture.set(0, 0, 15);
  picture.set(639, 0, 1);
  picture.set(0, 349, 2);
  picture.set(639, 349, 14);
  return picture;
}

TEST(PngWriter, RoundTripsSizeDepthPaletteAndEveryPixel) {
  ScratchFolder folder;
  const FrameBuffer picture = patterned_picture();
  write_png(picture, folder.file("shot.png"));

  DecodedPng png;
  ASSERT_TRUE(decode_png(folder.file("shot.png"), png));
  EXPECT_EQ(png.width, 640u);
  EXPECT_EQ(png.height, 350u);
  EXPECT_EQ(png.colour_type, PNG_COLOR_TYPE_PALETTE);
  EXPECT_EQ(png.bit_depth, 4);
  ASSERT_EQ(png.palette.size(), 16u);
  for (std::size_t i = 0; i < 16; ++i) EXPECT_EQ(png.palette[i], standard_palette[i].rgb) << i;
  // The sizes must agree before the comparison below, which reads as many pixels from the picture
  // as there are decoded indices.
  ASSERT_EQ(png.indices.size(), picture.pixels().size());
  EXPECT_TRUE(std::equal(png.indices.begin(), png.indices.end(), picture.pixels().begin()));
  EXPECT_THAT(folder.entries(), ElementsAre("shot.png"));
}

TEST(PngWriter, ReplacesAnEarlierFileWhole) {
  ScratchFolder folder;
  // The old file is no PNG, so decoding succeeds only if the new picture starts the file.
  std::ofstream(folder.file("shot.png")) << std::string(100000, 'x');
  FrameBuffer blank;
  write_png(blank, folder.file("shot.png"));

  DecodedPng png;
  ASSERT_TRUE(decode_png(folder.file("shot.png"), png));
  // A new frame buffer is colour 0 everywhere, so all 224000 pixels must be counted.
  EXPECT_EQ(std::count(png.indices.begin(), png.indices.end(), 0), 640 * 350);
  EXPECT_THAT(folder.entries(), ElementsAre("shot.png"));
}

TEST(PngWriter, AFailedWriteIsReportedAndLeavesNothingBehind) {
  ScratchFolder folder;
  // A folder where the picture should go: the rename over it fails after the
  // whole picture has been written to the temporary file.
  std::filesystem::create_directory(folder.file("taken"));
  try {
    write_png(FrameBuffer{}, folder.file("taken"));
    FAIL() << "the write was reported as a success";
  } catch (const FileWriteError& error) {
    EXPECT_THAT(error.message, ::testing::HasSubstr(folder.file("taken")));
  }
  EXPECT_THAT(folder.entries(), ElementsAre("taken"));
  EXPECT_THAT(std::filesystem::is_empty(folder.file("taken")), true);
}

TEST(PngWriter, AMissingFolderIsReported) {
  ScratchFolder folder;
  EXPECT_THROW(write_png(FrameBuffer{}, folder.file("absent/shot.png")), FileWriteError);
  // The missing folder is not created on the way either.
  EXPECT_THAT(folder.entries(), IsEmpty());
}

}  // namespace
}  // namespace vp
