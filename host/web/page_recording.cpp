#include "host/web/page_recording.h"

#include <utility>
#include <vector>

#include "host/web/page_bridge.h"

namespace vp {

PageRecording::~PageRecording() {
  stop();
}

void PageRecording::start(std::string name, int speed, ExportSize size) {
  stop();
  recording_.emplace(at_speed(pace_, speed), size);
  name_ = std::move(name);
}

void PageRecording::stop() {
  if (!recording_) return;
  const bool made = recording_->finish();
  hand_over_bytes();
  vp_page_recording_finished(name_.c_str(), made ? 1 : 0);
  recording_.reset();
}

void PageRecording::look(KeyboardLook look, const FrameBuffer& frame_buffer) {
  if (!recording_) return;
  recording_->capture(frame_buffer, look == KeyboardLook::frame_poll);
  hand_over_bytes();
}

// The page keeps the bytes as they come, so that the program's memory holds
// no more than a picture's worth of them.
void PageRecording::hand_over_bytes() {
  std::vector<std::uint8_t>& bytes = recording_->bytes();
  if (bytes.empty()) return;
  vp_page_recording_bytes(bytes.data(), bytes.size());
  bytes.clear();
}

}  // namespace vp
