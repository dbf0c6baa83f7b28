/*
 * Checks the PNG writer from the outside: a picture is built in memory, written into a scratch
 * folder made for the one test, and read back through libpng so that size, palette and pixels can
 * be compared with the source. The failure tests expect a FileWriteError instead. Each test also
 * lists the folder, since a temporary file left by the write would show up there as an extra
 * entry.
 */
#include "host/png_writer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "host/atomic_file.h"
#include "host/scratch_folder.h"

namespace vp {
namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

struct DecodedPng {
  png_uint_32 width = 0, height = 0;
  int bit_depth = 0, colour_type = 0;
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> indices;  // one per pixel, unpacked
};

// Reads with libpng's full interface, independently of how the writer
// produced the file. Only plain data live across the setjmp.
bool decode_png(const std::string& path, DecodedPng& out) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // A libpng error jumps back here with a non-zero value, so an unreadable file ends as false with
  // the reader and the file released.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    return false;
  }
  png_init_io(png, file);
  png_read_info(png, info);
  png_get_IHDR(png, info, &out.width, &out.height, &out.bit_depth, &out.colour_type, nullptr,
               nullptr, nullptr);
  png_colorp entries = nullptr;
  int entry_count = 0;
  // The entries belong to info and go when it is destroyed, so the colours are copied out now.
  png_get_PLTE(png, info, &entries, &entry_count);
  for (int i = 0; i < entry_count; ++i) {
    out.palette.push_back({entries[i].red, entries[i].green, entries[i].blue});
  }
  // Asks for one byte per pixel with the values unscaled, so index 15 stays 15. It must come
  // before png_read_update_info; out.bit_depth was read earlier and keeps the file's own depth.
  if (out.bit_depth < 8) png_set_packing(png);
  png_read_update_info(png, info);
  out.indices.resize(std::size_t{out.width} * out.height);
  std::vector<png_bytep> rows(out.height);
  for (png_uint_32 y = 0; y < out.height; ++y) rows[y] = &out.indices[std::size_t{y} * out.width];
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(file);
  return true;
}

// Every colour at many places, and a few pixels that a transposed or
// shifted write would move.
FrameBuffer patterned_picture() {
  FrameBuffer picture;
  picture.load_palette(standard_palette);
  for (int y = 0; y < screen_height; ++y) {
    for (int x = 0; x < screen_width; ++x) {
      // Pixel (10, 1) gets (70 + 3 + 2) % 16 = 11. The x / 5 term keeps a row from repeating every
      // 16 pixels.
      picture.set(x, y, static_cast<std::uint8_t>((x * 7 + y * 3 + x / 5) % 16));
    }
  }
  // The corners are set after the loop, which would overwrite them, each to an index the formula
  // does not give there: (639, 349) would be 5647 % 16 = 15 and becomes 14.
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
  // std::equal reads as many pixels from the picture as the file gave, so the sizes must agree
  // first.
  ASSERT_EQ(png.indices.size(), picture.pixels().size());
  EXPECT_TRUE(std::equal(png.indices.begin(), png.indices.end(), picture.pixels().begin()));
  EXPECT_THAT(folder.entries(), ElementsAre("shot.png"));
}

TEST(PngWriter, ReplacesAnEarlierFileWhole) {
  ScratchFolder folder;
  // The temporary stream closes at the end of this statement, so the old file is complete before
  // write_png starts.
  std::ofstream(folder.file("shot.png")) << std::string(100000, 'x');
  FrameBuffer blank;
  write_png(blank, folder.file("shot.png"));

  DecodedPng png;
  ASSERT_TRUE(decode_png(folder.file("shot.png"), png));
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
  // Neither the temporary file nor a change to the folder in the way may remain.
  EXPECT_THAT(folder.entries(), ElementsAre("taken"));
  EXPECT_THAT(std::filesystem::is_empty(folder.file("taken")), true);
}

TEST(PngWriter, AMissingFolderIsReported) {
  ScratchFolder folder;
  EXPECT_THROW(write_png(FrameBuffer{}, folder.file("absent/shot.png")), FileWriteError);
  EXPECT_THAT(folder.entries(), IsEmpty());
}

}  // namespace
}  // namespace vp
