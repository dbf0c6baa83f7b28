#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "display/frame_buffer.h"
#include "display/side_view.h"
#include "host/window/sdl_presenter.h"

namespace vp {

// Shows the picture, and the view beside it while that is shown, whenever
// either has changed, spread so that the window is not asked to show more
// than the display can.
class PictureRefresh {
 public:
  using Clock = std::chrono::steady_clock;

  explicit PictureRefresh(SdlPresenter& presenter) : presenter_(presenter) {}

  // Paced no faster than the display, every frame is shown as it comes (the
  // pacing already keeps it to one per display frame); faster or unpaced
  // (fps 0), presents are spread at the display's rate instead.
  void set_rate(int fps, int refresh_rate);
  // The window lost what it showed (exposed, resized, a lost device).
  void repaint() { needs_repaint_ = true; }
  void side_view_changed() { side_view_changed_ = true; }
  // Shows the picture (with `side_view` beside it, unless null) if it
  // changed and a display frame has passed since the last present; true
  // when a change is still waiting to be shown.
  bool present_if_due(const FrameBuffer& picture, const SideView* side_view);
  Clock::time_point next_present() const { return next_present_; }

 private:
  bool picture_changed(const FrameBuffer& picture) const;

  SdlPresenter& presenter_;
  bool needs_repaint_ = true;
  bool side_view_changed_ = false;
  std::vector<std::uint8_t> presented_pixels_;
  Palette presented_palette_{};
  std::unique_ptr<FrameBuffer> side_view_pixels_ = std::make_unique<FrameBuffer>();
  Clock::duration present_interval_{};  // zero: present every change at once
  Clock::time_point next_present_{};
};

}  // namespace vp
