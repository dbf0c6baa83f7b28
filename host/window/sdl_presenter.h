#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "display/frame_buffer.h"
#include "host/window/window_placement.h"

namespace vp {

// The picture's height as a PC monitor shows it: the 640 x 350 frame buffer
// fills a 4:3 screen, as 640 x 480 square pixels would.
inline constexpr int shown_height = 480;

// Where the picture goes in a drawable of the given size: the largest
// rectangle of the screen's 4:3 shape (each pixel 351/256 as tall as wide, so
// that circles are round), centred, the rest left black.
SDL_Rect letterbox(int drawable_width, int drawable_height);

// The picture and the view beside it, each of the screen's 4:3 shape, side
// by side as one letter-boxed whole.
struct SideBySide {
  SDL_Rect picture, side_view;
};
SideBySide side_by_side(int drawable_width, int drawable_height);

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
  // For what its window system says of it.
  SDL_Window* window() const { return window_; }
  const std::string& error() const { return error_; }

  // The view beside the picture is shown when given.
  void present(const FrameBuffer& frame_buffer, const FrameBuffer* side_view = nullptr);
  // Makes the window one picture wider when the view beside the picture
  // comes, shrinking both to fit the screen where they would not (see
  // window_placement.h), and gives the window back its former size and
  // place when the view goes. A full screen keeps its size: the two share it.
  void widen_for_side_view(bool shown);
  void toggle_fullscreen();
  void set_title(const char* title);
  // After a lost device the texture must be made again.
  void forget_texture();
  // The display's refresh rate, 60 when it does not say.
  int refresh_rate() const;

 private:
  bool fail(const char* what);
  bool is_fullscreen() const;
  SDL_Rect window_rectangle() const;
  void place(const SDL_Rect& window);
  void narrow_after_side_view(const SDL_Rect& window);
  SDL_Rect usable_area(const SDL_Rect& window) const;
  WindowFrame window_frame() const;
  // One picture's texture, made again when the prescale changes.
  struct Texture {
    SDL_Texture* texture = nullptr;
    int width = 0, height = 0;
  };
  bool ensure_texture(Texture& texture, int width, int height);
  void forget(Texture& texture);
  // Paints the frame buffer into its texture at the prescale the target
  // rectangle needs and copies it there.
  void paint(Texture& texture, const FrameBuffer& frame_buffer, const SDL_Rect& target);

  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  Texture picture_texture_, side_view_texture_;
  std::string error_;
  // The window before the view came beside the picture, and as it was then placed.
  struct Placement {
    SDL_Rect former, widened;
  };
  std::optional<Placement> before_side_view_;
};

}  // namespace vp
