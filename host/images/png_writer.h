#pragma once

#include <string>

#include "display/frame_buffer.h"
#include "host/core/export_size.h"
#include "host/files/file_target.h"

namespace vp {

// Writes the picture as png_bytes makes it. Throws FileWriteError; the
// target is either the whole new picture or untouched. The result is the
// name it was written under.
std::string write_png(const FrameBuffer& frame_buffer, const FileTarget& target,
                      ExportSize size = frame_buffer_size);

}  // namespace vp
