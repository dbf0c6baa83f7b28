#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "display/frame_buffer.h"
#include "host/core/changed_rectangle.h"
#include "host/core/export_size.h"
#include "host/gif/lzw_encoder.h"

namespace vp {

// One picture of an animated GIF: the pixels of `area` (row by row), drawn
// over what the previous pictures left.
struct GifPicture {
  PixelRectangle area;
  std::vector<std::uint8_t> pixels;
  // The colour number that leaves the pixel beneath showing, if any.
  std::optional<std::uint8_t> transparent;
  int delay = 0;  // in 1/100 s
  // The colours, when they are not those the file started with.
  std::optional<Palette> palette;
};

// The bytes of an animated GIF89a (640 x 350, or the size begin() names) in 16 colours that loops,
// block by block as the file takes them: no file and no library, so that every host (the page too)
// writes the very same bytes. Each call appends to bytes(), which the caller drains as it likes.
class GifEncoder {
 public:
  // Once, before the first picture: the colours the pictures start with.
  void begin(const Palette& palette, ExportSize size = frame_buffer_size);
  void write(const GifPicture& picture);
  // The file's last byte.
  void finish();

  std::vector<std::uint8_t>& bytes() { return bytes_; }

 private:
  void put_word(int value);
  void put_colour_table(const Palette& palette);
  void put_loop_forever();
  void put_graphic_control(const GifPicture& picture);
  void put_image_descriptor(const GifPicture& picture);

  LzwEncoder lzw_;
  std::vector<std::uint8_t> bytes_;
};

}  // namespace vp
