#include "host/window/window_placement.h"

#include <algorithm>
#include <cstdint>

namespace vp {

namespace {

// The largest size of size's shape within the room, never larger than size.
SDL_Rect shrunk_to_fit(SDL_Rect size, int room_width, int room_height) {
  if (size.w <= room_width && size.h <= room_height) return size;
  const std::int64_t width = size.w, height = size.h;
  if (room_width * height <= room_height * width) {
    size.w = room_width;
    size.h = static_cast<int>(room_width * height / width);
  } else {
    size.h = room_height;
    size.w = static_cast<int>(room_height * width / height);
  }
  return size;
}

// The position nearest `position` that keeps length (and the frame before
// and after it) between start and start + room; the start when nothing does.
int within(int position, int length, int start, int room, int before, int after) {
  const int first = start + before;
  const int last = start + room - after - length;
  return std::max(first, std::min(position, last));
}

}  // namespace

SDL_Rect widened_for_side_view(const SDL_Rect& window, int picture_width, const SDL_Rect& usable,
                               const WindowFrame& frame) {
  SDL_Rect widened =
      shrunk_to_fit({window.x, window.y, window.w + picture_width, window.h},
                    usable.w - frame.left - frame.right, usable.h - frame.top - frame.bottom);
  widened.x = within(window.x, widened.w, usable.x, usable.w, frame.left, frame.right);
  widened.y = within(window.y, widened.h, usable.y, usable.h, frame.top, frame.bottom);
  return widened;
}

}  // namespace vp
