#pragma once

#include <string>

#include "display/frame_buffer.h"

namespace vp {

// The 80 x 25 text grid read back from the pixels, as a person reading the
// screen (or a test) sees it: 25 lines of 80 cells, each the character whose
// glyph in one colour on colour 0 fills the cell exactly, a blank for a cell
// all of colour 0, and "░" for anything else (graphics, text over a
// background); then an empty line; then 25 lines of 80 hex digits, the colour
// of each character ("." for a blank or "░" cell). Lines end with "\n".
std::string text_readback(const FrameBuffer& frame_buffer);

}  // namespace vp
