#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <string>

#include "display/frame_buffer.h"

namespace vp {

// Where the picture goes in a drawable of the given size: the largest
// rectangle of the screen's 4:3 shape (each pixel 351/256 as tall as wide, so
// that circles are round), centred, the rest left black.
SDL_Rect letterbox(int drawable_width, int drawable_height);

// Whole-number factors for each axis that make the picture at least as large
// as its final size, so that smooth scaling only ever shrinks it a little and
// the pixels stay crisp.
struct Prescale {
  int x = 1, y = 1;
  friend constexpr bool operator==(Prescale, Prescale) = default;
};
Prescale prescale_for(int picture_width, int picture_height);

// The frame buffer through its palette as 32-bit 0xAARRGGBB pixels, each
// picture pixel repeated prescale.x times across and prescale.y times down.
// pitch is in pixels.
void paint_prescaled(const FrameBuffer& frame_buffer, Prescale prescale,
                     std::span<std::uint32_t> pixels, int pitch);

// The window, its renderer and the texture the picture is painted into.
class SdlPresenter {
 public:
  SdlPresenter() = default;
  ~SdlPresenter();
  SdlPresenter(const SdlPresenter&) = delete;
  SdlPresenter& operator=(const SdlPresenter&) = delete;

  // False with error() set when the window cannot be had.
  bool open(const char* title, int width, int height, bool fullscreen);
  void close();
  bool is_open() const { return window_ != nullptr; }
  const std::string& error() const { return error_; }

  void present(const FrameBuffer& frame_buffer);
  void toggle_fullscreen();
  void set_title(const char* title);
  // After a lost device the texture must be made again.
  void forget_texture();
  // The display's refresh rate, 60 when it does not say.
  int refresh_rate() const;

 private:
  bool fail(const char* what);
  bool ensure_texture(int width, int height);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int texture_width_ = 0, texture_height_ = 0;
  std::string error_;
};

}  // namespace vp
