#pragma once

#include <string>

#include "display/frame_buffer.h"
#include "host/files/atomic_file.h"
#include "host/gif/gif_recording.h"

namespace vp {

// A recording written to its file as it goes, under a temporary name, and
// renamed into place by finish(): a long recording never waits whole in
// memory. Throws FileWriteError when writing fails; dropped without
// finish(), or with nothing captured, it leaves no file.
class GifFileRecording {
 public:
  GifFileRecording(const std::string& path, RecordingPace pace, ExportSize size = frame_buffer_size)
      : file_(path), recording_(pace, size) {}

  void capture(const FrameBuffer& frame_buffer, bool animation_frame);
  // False, and no file, when nothing was captured.
  bool finish();

 private:
  void write_out();

  AtomicFile file_;
  GifRecording recording_;
};

}  // namespace vp
