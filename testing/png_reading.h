#pragma once
// Reads a PNG back with libpng's full interface, independently of how the
// program wrote it: for the tests of the writer and of whole runs alike.

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "display/frame_buffer.h"

namespace vp::testing_support {

struct DecodedPng {
  png_uint_32 width = 0, height = 0;
  int bit_depth = 0, colour_type = 0;
  std::vector<Rgb> palette;
  std::vector<std::uint8_t> indices;  // one per pixel, unpacked, row by row

  std::uint8_t at(int x, int y) const {
    return indices[static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x)];
  }
};

// Only plain data live across the setjmp.
inline bool decode_png(const std::string& path, DecodedPng& out) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  if (file == nullptr) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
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
  png_get_PLTE(png, info, &entries, &entry_count);
  for (int i = 0; i < entry_count; ++i) {
    out.palette.push_back({entries[i].red, entries[i].green, entries[i].blue});
  }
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

}  // namespace vp::testing_support
