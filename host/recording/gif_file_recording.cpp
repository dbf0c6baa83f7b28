/*
 * Passes frames to the recording and moves the bytes it holds to the file after each one, emptying
 * the buffer so that none are written twice.
 */
#include "host/recording/gif_file_recording.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vp {

void GifFileRecording::capture(const FrameBuffer& frame_buffer, bool animation_frame) {
  recording_.capture(frame_buffer, animation_frame);
  write_out();
}

bool GifFileRecording::finish() {
  if (!recording_.finish()) return false;
  // Whatever finishing added must reach the stream before commit().
  write_out();
  file_.commit();
  return true;
}

void GifFileRecording::write_out() {
  std::vector<std::uint8_t>& bytes = recording_.bytes();
  if (bytes.empty()) return;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_.stream()) != bytes.size()) {
    file_.fail(std::strerror(errno));
  }
  bytes.clear();
}

}  // namespace vp
