#pragma once

#include "display/frame_buffer.h"
#include "display/platform.h"

namespace vp {

// A view of the motion shown beside the picture. It follows the frame
// reports and draws itself into a frame buffer of its own, of the picture's
// size, which the host shows beside the picture or writes out.
class SideView {
 public:
  virtual void follow(const FrameReport& report) = 0;
  virtual void draw(FrameBuffer& view) const = 0;

 protected:
  ~SideView() = default;
};

}  // namespace vp
