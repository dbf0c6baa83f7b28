/*
 * Compares the picture with a copy of the last one presented and holds a change back until the
 * next present is due.
 */
#include "host/window/picture_refresh.h"

#include <algorithm>

namespace vp {

void PictureRefresh::set_rate(int fps, int refresh_rate) {
  // On a 60 Hz display, 60 fps keeps the zero interval, while 0 or 144 fps sets a sixtieth of a
  // second.
  if (fps == 0 || fps > refresh_rate) {
    present_interval_ =
        std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(1)) / refresh_rate;
  }
}

bool PictureRefresh::picture_changed(const FrameBuffer& picture) const {
  return picture.palette() != presented_palette_ ||
         !std::ranges::equal(picture.pixels(), presented_pixels_);
}

bool PictureRefresh::present_if_due(const FrameBuffer& picture, const SideView* side_view) {
  // A change to a hidden view stays flagged until the view is shown.
  const bool side_view_due = side_view != nullptr && side_view_changed_;
  if (!needs_repaint_ && !side_view_due && !picture_changed(picture)) return false;
  const Clock::time_point now = Clock::now();
  // Flags and copy are left as they were, so a later call finds the change again.
  if (now < next_present_) return true;
  if (side_view != nullptr) {
    side_view->draw(*side_view_pixels_);
    side_view_changed_ = false;
  }
  presenter_.present(picture, side_view != nullptr ? side_view_pixels_.get() : nullptr);
  presented_pixels_.assign(picture.pixels().begin(), picture.pixels().end());
  presented_palette_ = picture.palette();
  needs_repaint_ = false;
  // On average at most one present per interval; after a late one the next
  // comes no sooner than three quarters of an interval.
  next_present_ = std::max(next_present_ + present_interval_, now + present_interval_ * 3 / 4);
  return false;
}

}  // namespace vp
