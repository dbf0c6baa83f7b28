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
  GifFileRecording(const FileTarget& target, RecordingPace pace,
                   ExportSize size = frame_buffer_size)
      : file_(target), recording_(pace, size) {}

  void capture(const FrameBuffer& frame_buffer, bool animation_frame);
  // False, and no file, when nothing was captured.
  bool finish();
  // The file's name, once finished.
  const std::string& name() const { return file_.name(); }

 private:
  void write_out();

  AtomicFile file_;
  GifRecording recording_;
};

}  // namespace vp
