#pragma once

#include <cstdint>
#include <string_view>

#include "display/frame_buffer.h"

namespace vp {

// Text in the 8 x 14 font with its top-left corner at a pixel; only the
// glyphs' own pixels are set, so labels can sit over anything. Whatever
// falls off the frame buffer is left out.
void draw_label(FrameBuffer& frame_buffer, int left, int top, std::string_view text,
                std::uint8_t colour);

}  // namespace vp
