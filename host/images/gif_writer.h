#pragma once

#include <string>

#include "host/files/atomic_file.h"
#include "host/images/gif_encoder.h"

namespace vp {

// A GIF file of GifEncoder's bytes, written as they come under a temporary
// name and renamed into place by finish(). Every failure throws
// FileWriteError naming the file and the cause; a writer dropped without
// finish() leaves nothing behind.
class GifWriter {
 public:
  explicit GifWriter(const std::string& path) : file_(path) {}

  // Once, before the first picture: the colours the pictures start with.
  void begin(const Palette& palette, ExportSize size = frame_buffer_size);
  void write(const GifPicture& picture);
  void finish();

 private:
  void write_out();

  AtomicFile file_;
  GifEncoder encoder_;
};

}  // namespace vp
