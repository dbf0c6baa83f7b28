#pragma once

#include <string_view>

namespace vp {

// The terminal the program was started from, if any: the window's text mode.
void clear_start_terminal();
// Written even when standard output is not a terminal: a report that cannot
// be shown in the window must not be lost.
void write_start_terminal(std::string_view text);
// What the console writes while the window is open is drawn into its
// picture, which is gone when the window closes: the same text goes to
// standard error, so that a run started from a terminal leaves its report
// there.
void copy_to_standard_error(std::string_view text);

}  // namespace vp
