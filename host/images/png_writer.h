#pragma once

#include <string>

#include "display/frame_buffer.h"
#include "host/core/export_size.h"

namespace vp {

// Writes the picture as png_bytes makes it. Throws FileWriteError; the
// target is either the whole new picture or untouched.
void write_png(const FrameBuffer& frame_buffer, const std::string& path,
               ExportSize size = frame_buffer_size);

}  // namespace vp
