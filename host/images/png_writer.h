#pragma once

#include <string>

#include "display/frame_buffer.h"
#include "host/core/export_size.h"

namespace vp {

// Writes the picture as an indexed PNG whose palette is the frame buffer's,
// so that every pixel keeps its colour number: the 640 x 350 grid itself, or
// at another size with its pixels repeated. Throws FileWriteError; the
// target is either the whole new picture or untouched.
void write_png(const FrameBuffer& frame_buffer, const std::string& path,
               ExportSize size = frame_buffer_size);

}  // namespace vp
