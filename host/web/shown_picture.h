#pragma once

#include <cstdint>
#include <vector>

#include "display/frame_buffer.h"
#include "host/core/changed_rectangle.h"

namespace vp {

// A picture as the page last showed it: the page is handed only the part
// that changed, since a frame of the animation changes a small part of the
// picture and the browser's work grows with the area it is given.
class ShownPicture {
 public:
  // The part of `picture` that differs from what the page shows (all of it
  // when the colours changed, or when nothing was shown yet), which is then
  // taken as shown.
  PixelRectangle take_change(const FrameBuffer& picture);

 private:
  std::vector<std::uint8_t> pixels_ = std::vector<std::uint8_t>(screen_width * screen_height);
  Palette palette_{};
  bool shown_ = false;
};

}  // namespace vp
