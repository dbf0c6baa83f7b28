#pragma once

#include <SDL.h>

namespace vp {

// How thick the window manager's decoration is on each side of the window.
struct WindowFrame {
  int top = 0, left = 0, bottom = 0, right = 0;
};

// Where the window goes when the view comes beside the picture: one
// picture's width wider, so that the picture keeps its size. When that
// would not fit the usable area (frame included), the whole window shrinks
// in proportion, so that the two pictures share the area and each keeps its
// shape. Either way it is then moved, as little as it can be, to lie within
// the area.
SDL_Rect widened_for_side_view(const SDL_Rect& window, int picture_width, const SDL_Rect& usable,
                               const WindowFrame& frame);

}  // namespace vp
