#pragma once

#include "base/requests.h"
#include "display/frame_buffer.h"
#include "display/graphics.h"
#include "display/keyboard.h"
#include "display/platform.h"
#include "display/text.h"
#include "display/text_state.h"

namespace vp {

// Everything the display subsystem owns for the whole run: the picture, the
// graphics and text state over it, and the keyboard side. Large (the frame
// buffer): create it once, on the heap.
struct Display {
  Display(Platform& platform, Requests& requests)
      : graphics(frame_buffer, text_state, platform),
        text(frame_buffer, text_state),
        keyboard(requests, platform) {}

  FrameBuffer frame_buffer;
  TextState text_state;
  Graphics graphics;
  Text text;
  Keyboard keyboard;
};

}  // namespace vp
