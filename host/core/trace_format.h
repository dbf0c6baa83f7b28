#pragma once

#include <string>

#include "display/platform.h"

namespace vp {

// The trajectory file's text, one line per frame report, with nothing of
// files or libraries, so that every host (the page too) writes the same
// thing. Each number carries 17 significant digits: enough for a reader to
// recover the very double the program held.
std::string trace_header();
std::string trace_line(const FrameReport& report);

}  // namespace vp
