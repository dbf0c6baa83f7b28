/*
 * Encodes the whole picture in memory, then writes it through an AtomicFile, which replaces the
 * target only at commit().
 */
#include "host/images/png_writer.h"

#include <cerrno>
#include <cstring>

#include "host/files/atomic_file.h"
#include "host/images/png_encoder.h"

namespace vp {

std::string write_png(const FrameBuffer& frame_buffer, const FileTarget& target, ExportSize size) {
  AtomicFile file(target);
  std::vector<std::uint8_t> bytes;
  try {
    bytes = png_bytes(frame_buffer, size);
  } catch (const PngEncodingError& error) {
    // Rethrows as the FileWriteError callers expect, so the still empty bytes never reach
    // commit().
    file.fail(error.what());
  }
  if (std::fwrite(bytes.data(), 1, bytes.size(), file.stream()) != bytes.size()) {
    file.fail(std::strerror(errno));
  }
  file.commit();
  return file.name();
}

}  // namespace vp
