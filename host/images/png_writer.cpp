#include "host/images/png_writer.h"

#include <png.h>

#include "host/files/atomic_file.h"

namespace vp {

void write_png(const FrameBuffer& frame_buffer, const std::string& path, ExportSize size) {
  const std::vector<std::uint8_t> scaled = size == frame_buffer_size
                                               ? std::vector<std::uint8_t>{}
                                               : scaled_pixels(frame_buffer.pixels(), size);
  const std::uint8_t* const pixels =
      size == frame_buffer_size ? frame_buffer.pixels().data() : scaled.data();
  // libpng's simplified interface reports errors by its return value, which
  // keeps its longjmp away from our C++ frames.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(size.width);
  image.height = static_cast<png_uint_32>(size.height);
  image.format = PNG_FORMAT_RGB_COLORMAP;
  image.colormap_entries = 16;
  const PaletteRgbBytes colormap = rgb_bytes(frame_buffer.palette());

  AtomicFile file(path);
  const int written =
      png_image_write_to_stdio(&image, file.stream(), 0, pixels, size.width, colormap.data());
  if (written == 0) {
    const std::string reason = image.message;
    png_image_free(&image);
    file.fail(reason);
  }
  file.commit();
}

}  // namespace vp
