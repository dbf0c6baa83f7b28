#pragma once

#include <string>

namespace vp {

// Starts SDL's video for the window: "" when started, or why there is no
// display to open a window on (video left stopped).
std::string start_sdl_video();
void stop_sdl_video();

}  // namespace vp
