#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "display/frame_buffer.h"
#include "host/core/export_size.h"
#include "host/gif/gif_clock.h"
#include "host/gif/gif_encoder.h"

namespace vp {

// How fast the run goes and how much of it a recording keeps.
struct RecordingPace {
  int frames_per_second = 60;  // 0 (unpaced) records as at the default 60
  int keep_every = 1;          // one animation frame in this many
  // The recording plays this many times faster than the run: a time-lapse.
  int speed = 1;
};

// A recording's pace at `speed` times the run's, one frame kept in `speed`
// at the least; speed 0 keeps the host's own pace.
RecordingPace at_speed(RecordingPace host_pace, int speed);

// An animated GIF of what the screen shows, one picture per look at the
// keyboard: every kept frame of the animation, and any other look (a key
// wait, the report) whose picture changed. Each picture carries only the
// rectangle that changed since the last one, the unchanged pixels in it
// transparent. The last picture is held back until the next one arrives, so
// that an unchanged frame only lengthens the delay of the one before it.
// It makes the file's bytes and keeps them until its owner (a file, the
// page) takes them: the same bytes wherever they go.
class GifRecording {
 public:
  // At `size`, the frame buffer's pixels repeated (see export_size.h).
  explicit GifRecording(RecordingPace pace, ExportSize size = frame_buffer_size);

  void capture(const FrameBuffer& frame_buffer, bool animation_frame);
  // False, and no bytes at all, when nothing was captured.
  bool finish();
  // The bytes made and not yet taken: the owner drains them after each call.
  std::vector<std::uint8_t>& bytes() { return encoder_.bytes(); }

 private:
  void hold(GifPicture picture, std::int64_t frames);
  void write_out(const GifPicture& picture);
  GifPicture take_whole_picture(const FrameBuffer& frame_buffer);
  GifPicture take_changes(const FrameBuffer& frame_buffer, PixelRectangle area);
  GifPicture take_rectangle(const FrameBuffer& frame_buffer, PixelRectangle area) const;
  void lengthen_held_picture(std::int64_t frames);
  void write_held();
  static GifPicture nothing_for(int delay);
  std::optional<Palette> palette_for_pictures() const;

  GifEncoder encoder_;
  ExportSize size_;
  GifClock clock_;
  std::int64_t keep_every_;
  // The frames any picture lasts at the least.
  std::int64_t shortest_;
  std::int64_t animation_frames_seen_ = 0;
  // What the file shows once the held picture is written.
  std::array<std::uint8_t, screen_width * screen_height> shown_{};
  Palette shown_palette_{};
  Palette file_palette_{};
  std::optional<GifPicture> held_;
};

}  // namespace vp
