/*
 * Resizes a picture by repeating or skipping whole pixels; the source column of each target column
 * is worked out once and reused for every row.
 */
#include "host/core/export_size.h"

namespace vp {

std::vector<std::uint8_t> scaled_pixels(std::span<const std::uint8_t> pixels, ExportSize size) {
  std::vector<std::uint8_t> scaled;
  scaled.reserve(static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height));
  std::vector<std::size_t> columns(static_cast<std::size_t>(size.width));
  for (int x = 0; x < size.width; ++x) {
    columns[static_cast<std::size_t>(x)] = static_cast<std::size_t>(source_column(x, size));
  }
  for (int y = 0; y < size.height; ++y) {
    // At height 960, target rows 0 to 2 give source row 0 and row 3 gives 1050 / 960 = 1.
    const std::span<const std::uint8_t> row =
        pixels.subspan(static_cast<std::size_t>(source_row(y, size)) * screen_width, screen_width);
    for (const std::size_t column : columns) scaled.push_back(row[column]);
  }
  return scaled;
}

}  // namespace vp
