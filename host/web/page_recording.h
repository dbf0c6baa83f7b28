#pragma once

#include <optional>
#include <string>

#include "display/frame_buffer.h"
#include "display/platform.h"
#include "host/gif/gif_recording.h"

namespace vp {

// The page's GIF recorder: the bytes of the native program's recordings,
// handed to the page as they are made. A script's recording is kept under
// its name for the page's readers; the record button's (no name) is saved
// for the user. A recording still running when the run ends is finished, as
// every other host finishes its files on every ending.
class PageRecording {
 public:
  explicit PageRecording(int frames_per_second) : pace_{frames_per_second, 1} {}
  ~PageRecording();
  PageRecording(const PageRecording&) = delete;
  PageRecording& operator=(const PageRecording&) = delete;

  // Finishes the recording that runs, if any, first. speed: as a script's
  // record line gives it (0: the run's own pace); size: the file's.
  void start(std::string name, int speed, ExportSize size);
  void stop();
  bool running() const { return recording_.has_value(); }
  // At every look at the keyboard: what the screen shows now.
  void look(KeyboardLook look, const FrameBuffer& frame_buffer);

 private:
  void hand_over_bytes();

  RecordingPace pace_;
  std::optional<GifRecording> recording_;
  std::string name_;
};

}  // namespace vp
