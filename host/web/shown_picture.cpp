/*
 * Compares a picture with a copy of the last one taken and returns the rectangle to redraw.
 */
#include "host/web/shown_picture.h"

#include <algorithm>

namespace vp {

PixelRectangle ShownPicture::take_change(const FrameBuffer& picture) {
  PixelRectangle change = changed_rectangle(pixels_, picture.pixels(), screen_width);
  // The same colour numbers under another palette look different without differing here.
  if (!shown_ || picture.palette() != palette_) change = {0, 0, screen_width, screen_height};
  if (change.empty()) return change;
  std::copy(picture.pixels().begin(), picture.pixels().end(), pixels_.begin());
  palette_ = picture.palette();
  shown_ = true;
  return change;
}

}  // namespace vp
