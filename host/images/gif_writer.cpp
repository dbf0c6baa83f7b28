#include "host/images/gif_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vp {

void GifWriter::begin(const Palette& palette, ExportSize size) {
  encoder_.begin(palette, size);
  write_out();
}

void GifWriter::write(const GifPicture& picture) {
  encoder_.write(picture);
  write_out();
}

void GifWriter::finish() {
  encoder_.finish();
  write_out();
  file_.commit();
}

// Each picture goes out as soon as it is encoded: a long recording never
// waits whole in memory.
void GifWriter::write_out() {
  std::vector<std::uint8_t>& bytes = encoder_.bytes();
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_.stream()) != bytes.size()) {
    file_.fail(std::strerror(errno));
  }
  bytes.clear();
}

}  // namespace vp
