#pragma once

#include <cstdint>
#include <stdexcept>
#include <vector>

#include "display/frame_buffer.h"
#include "host/core/export_size.h"

namespace vp {

// libpng could not make the picture (out of memory); what it said.
struct PngEncodingError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The picture as an indexed PNG whose palette is the frame buffer's, so
// that every pixel keeps its colour number: the 640 x 350 grid itself, or at
// another size with its pixels repeated. The same bytes wherever it runs,
// the page's workers included, as every build uses libpng 1.6 and zlib with
// their default settings.
std::vector<std::uint8_t> png_bytes(const FrameBuffer& frame_buffer,
                                    ExportSize size = frame_buffer_size);

}  // namespace vp
