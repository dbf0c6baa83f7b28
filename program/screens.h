#pragma once

#include "base/check_point.h"
#include "display/display.h"
#include "program/run_control.h"

namespace vp {

// The title in the freshly cleared picture area, then a key wait.
void show_title_screen(Display& display, CheckPoints& checks);

// The three closing screens, each until a key; then the run ends.
[[noreturn]] void show_closing_screens(Display& display, CheckPoints& checks, RunControl& run);

}  // namespace vp
