#include "host/window/sdl_video.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "host/window/x11_errors.h"

namespace vp {

namespace {

std::string lower_case(std::string text) {
  std::ranges::transform(text, text.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// SDL falls back to drivers that draw nowhere when there is no display. They
// are a display only when the user asked for one of them by name.
bool is_usable_video_driver(const char* driver) {
  const std::string name = lower_case(driver != nullptr ? driver : "");
  if (name != "offscreen" && name != "dummy" && name != "evdev") return true;
  const char* requested = std::getenv("SDL_VIDEODRIVER");
  return requested != nullptr && lower_case(requested).find(name) != std::string::npos;
}

void set_video_hints() {
  // SIGINT and SIGTERM belong to the program, which ends the run cleanly on them.
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  // A software window surface: a fraction of the memory and start-up time of
  // an OpenGL-backed one, and fast enough for a picture this size. The
  // environment can still ask for another renderer.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  // Without XDG_RUNTIME_DIR or WAYLAND_DISPLAY there is no Wayland socket to
  // find, and looking for one makes the Wayland library write a line of its
  // own to standard error, beside the one this program writes. The other
  // drivers are tried in SDL's own order. Windows has neither variable, nor
  // Wayland: its own driver, which this list would leave out, is the one.
#ifndef _WIN32
  if (std::getenv("XDG_RUNTIME_DIR") == nullptr && std::getenv("WAYLAND_DISPLAY") == nullptr) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm,offscreen,dummy");
  }
#endif
}

}  // namespace

std::string start_sdl_video() {
  set_video_hints();
  tolerate_messages_to_closed_windows();
  // The program's own main is the entry point (SDL_MAIN_HANDLED), and has run.
  SDL_SetMainReady();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return SDL_GetError();
  const char* driver = SDL_GetCurrentVideoDriver();
  if (is_usable_video_driver(driver)) return {};
  const std::string cause =
      std::string("SDL found only its \"") + driver + "\" video driver, which shows nothing";
  stop_sdl_video();
  return cause;
}

void stop_sdl_video() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace vp
