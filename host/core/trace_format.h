#pragma once

#include <string>

#include "display/platform.h"

namespace vp {

// The trajectory file's text, one line per frame report, with nothing of
// files or libraries, so that every host (the page too) writes the same
// thing. Each number carries 17 significant digits: enough for a reader to
// recover the very double the program held. The columns: the frame's
// number, the simulated time since the start, tau (the drive phase, which
// wraps every drive period), theta, omega, A, time_step, and 1 when c cleared
// the picture in the frame.
std::string trace_header();
std::string trace_line(const FrameReport& report);

}  // namespace vp
