#include "host/images/png_encoder.h"

#include <png.h>

#include <string>

namespace vp {
namespace {

// libpng's simplified interface reports errors by its return value, which
// keeps its longjmp away from our C++ frames.
[[noreturn]] void fail(png_image& image) {
  const std::string reason = image.message;
  png_image_free(&image);
  throw PngEncodingError(reason);
}

}  // namespace

std::vector<std::uint8_t> png_bytes(const FrameBuffer& frame_buffer, ExportSize size) {
  const std::vector<std::uint8_t> scaled = size == frame_buffer_size
                                               ? std::vector<std::uint8_t>{}
                                               : scaled_pixels(frame_buffer.pixels(), size);
  const std::uint8_t* const pixels =
      size == frame_buffer_size ? frame_buffer.pixels().data() : scaled.data();
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size.width);
  image.height = static_cast<png_uint_32>(size.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  const PaletteRgbBytes colormap = rgb_bytes(frame_buffer.palette());

  // Asked with no memory, libpng says how much the file needs.
  png_alloc_size_t length = 0;
  if (png_image_write_to_memory(&image, nullptr, &length, 0, pixels, size.width, colormap.data()) ==
      0) {
    fail(image);
  }
  std::vector<std::uint8_t> bytes(length);
  if (png_image_write_to_memory(&image, bytes.data(), &length, 0, pixels, size.width,
                                colormap.data()) == 0) {
    fail(image);
  }
  bytes.resize(length);
  return bytes;
}

}  // namespace vp
