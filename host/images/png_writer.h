#pragma once

#include <string>

#include "display/frame_buffer.h"

namespace vp {

// Writes the picture as a 640 x 350 indexed PNG whose palette is the frame
// buffer's, so that every pixel keeps its colour number. Throws
// FileWriteError; the target is either the whole new picture or untouched.
void write_png(const FrameBuffer& frame_buffer, const std::string& path);

}  // namespace vp
