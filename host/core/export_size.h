#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "display/frame_buffer.h"

namespace vp {

// The size a picture is written at. The frame buffer's own 640 x 350 grid is
// shown on a 4:3 screen, so an export at 4:3 looks as the screen does. Its
// pixels are repeated, never blended, so that every pixel of the file keeps
// a colour number of the picture: target column x shows source column
// x * 640 / width and target row y source row y * 350 / height (rounded
// down). At 1280 x 960 each column is doubled, and of the 350 rows 260 are
// shown three times and 90 twice, spread evenly down the picture.
struct ExportSize {
  int width = screen_width;
  int height = screen_height;
  friend constexpr bool operator==(ExportSize, ExportSize) = default;
};

inline constexpr ExportSize frame_buffer_size{screen_width, screen_height};
inline constexpr ExportSize default_export_size{1280, 960};
// Larger than any screen; a size is kept below it so that a typing slip
// cannot ask for gigabytes.
inline constexpr int largest_export_side = 8192;

constexpr bool is_four_by_three(ExportSize size) {
  return size.width * 3 == size.height * 4;
}

// The source column and row a target pixel repeats.
constexpr int source_column(int x, ExportSize size) {
  return x * screen_width / size.width;
}
constexpr int source_row(int y, ExportSize size) {
  return y * screen_height / size.height;
}
// The first target column and row that repeat a source column or row; the
// source's width or height gives the target's.
constexpr int first_target_column(int x, ExportSize size) {
  return (x * size.width + screen_width - 1) / screen_width;
}
constexpr int first_target_row(int y, ExportSize size) {
  return (y * size.height + screen_height - 1) / screen_height;
}

// A picture of 640 x 350 colour numbers, row by row, at `size`.
std::vector<std::uint8_t> scaled_pixels(std::span<const std::uint8_t> pixels, ExportSize size);

}  // namespace vp
