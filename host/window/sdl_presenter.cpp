/*
 * Draws one or two 16-colour frame buffers into an SDL window and manages that window's size and
 * place. Each present derives the target rectangles from the renderer's output size, picks
 * whole-number prescales, paints the pixels into streaming textures and lets SDL scale those to
 * their targets. Textures are made on first use and kept until the prescale changes, the window
 * closes or forget_texture drops them. A failed open closes whatever it had made and leaves the
 * reason in error_.
 */
#include "host/window/sdl_presenter.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>

namespace vp {

namespace {

// The picture's shape: 640 pixels across, 350 pixels of 351/256 down.
constexpr std::int64_t shape_width = std::int64_t{screen_width} * 256;
// The ratio is 163840 : 122850, a hair over 4:3; 64 bits leave room for the products with a
// drawable's size.
constexpr std::int64_t shape_height = std::int64_t{screen_height} * 351;

// Rounds halves up, for a numerator that is not negative: 7 / 2 gives (14 + 2) / 4 = 4.
int rounded_quotient(std::int64_t numerator, std::int64_t denominator) {
  return static_cast<int>((2 * numerator + denominator) / (2 * denominator));
}

int ceiling_quotient(int numerator, int denominator) {
  return (numerator + denominator - 1) / denominator;
}

// Alpha is full for each entry, so a pure red of 0xAA becomes 0xFFAA0000.
std::array<std::uint32_t, 16> argb_palette(const Palette& palette) {
  std::array<std::uint32_t, 16> argb{};
  for (std::size_t i = 0; i < palette.size(); ++i) {
    const Rgb rgb = palette[i].rgb;
    argb[i] = 0xFF000000u | std::uint32_t{rgb.red} << 16 | std::uint32_t{rgb.green} << 8 |
              std::uint32_t{rgb.blue};
  }
  return argb;
}

}  // namespace

namespace {

// The largest centred rectangle of `views` pictures' shape side by side.
SDL_Rect letterbox_of(int views, int drawable_width, int drawable_height) {
  const std::int64_t width = shape_width * views;
  SDL_Rect whole{0, 0, drawable_width, drawable_height};
  // Cross-multiplied comparison of the two shapes. 1920 x 1080 is wider than one picture, so the
  // height stays 1080, the width becomes 1440 and x is 240; 1280 x 960 takes this first branch and
  // keeps its full height after rounding.
  if (drawable_width * shape_height <= drawable_height * width) {
    whole.h = rounded_quotient(drawable_width * shape_height, width);
  } else {
    whole.w = rounded_quotient(drawable_height * width, shape_height);
  }
  whole.x = (drawable_width - whole.w) / 2;
  whole.y = (drawable_height - whole.h) / 2;
  return whole;
}

}  // namespace

SDL_Rect letterbox(int drawable_width, int drawable_height) {
  return letterbox_of(1, drawable_width, drawable_height);
}

SideBySide side_by_side(int drawable_width, int drawable_height) {
  const SDL_Rect whole = letterbox_of(2, drawable_width, drawable_height);
  // An odd width gives its spare pixel to the right-hand view, 1281 splitting into 640 and 641, so
  // that no gap opens between the two.
  const int left_width = whole.w / 2;
  return {{whole.x, whole.y, left_width, whole.h},
          {whole.x + left_width, whole.y, whole.w - left_width, whole.h}};
}

// Rounded up for each axis: a 1440 x 1080 target needs 2.25 and 3.09, so it gets 3 and 4, a 1920 x
// 1400 texture that is then shrunk. The floor of 1 keeps a texture from having no size when the
// target is empty.
Prescale prescale_for(int picture_width, int picture_height) {
  return {std::max(1, ceiling_quotient(picture_width, screen_width)),
          std::max(1, ceiling_quotient(picture_height, screen_height))};
}

void paint_prescaled(const FrameBuffer& frame_buffer, Prescale prescale,
                     std::span<std::uint32_t> pixels, int pitch) {
  const std::array<std::uint32_t, 16> argb = argb_palette(frame_buffer.palette());
  const auto row_width = static_cast<std::size_t>(screen_width * prescale.x);
  const auto row_pitch = static_cast<std::size_t>(pitch);
  for (int y = 0; y < screen_height; ++y) {
    // Rows step by the pitch, which may be larger than the row's width; the pixels between are
    // left alone. At a prescale of 4 down, picture row 1 fills texture rows 4 to 7.
    const std::span<std::uint32_t> first =
        pixels.subspan(static_cast<std::size_t>(y * prescale.y) * row_pitch, row_width);
    auto out = first.begin();
    for (const std::uint8_t colour : frame_buffer.row(y)) {
      // The mask keeps the index inside the 16 palette entries whatever the byte holds.
      out = std::fill_n(out, prescale.x, argb[colour & 15u]);
    }
    // Colours are looked up once for each picture row; the rows below are plain copies of the
    // first.
    for (int copy = 1; copy < prescale.y; ++copy) {
      std::ranges::copy(
          first, pixels.begin() + static_cast<std::ptrdiff_t>(
                                      static_cast<std::size_t>(y * prescale.y + copy) * row_pitch));
    }
  }
}

SdlPresenter::~SdlPresenter() {
  close();
}

bool SdlPresenter::fail(const char* what) {
  // SDL's message is read before close(), whose own SDL calls could replace it.
  error_ = std::string(what) + ": " + SDL_GetError();
  close();
  return false;
}

bool SdlPresenter::open(const char* title, int width, int height, bool fullscreen) {
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ =
      SDL_CreateWindow(title, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (window_ == nullptr) return fail("cannot create the window");
  // Half the 4:3 size: still large enough to read the text.
  SDL_SetWindowMinimumSize(window_, screen_width / 2, shown_height / 2);
  // Takes the first suitable driver, subject to the render hints, and asks for no vertical sync.
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (renderer_ == nullptr) return fail("cannot draw in the window");
  return true;
}

// Textures belong to the renderer and the renderer to the window, so they go in that order. The
// pointers are cleared so that a second call, such as the destructor's after a failed open, does
// nothing.
void SdlPresenter::close() {
  forget_texture();
  if (renderer_ != nullptr) SDL_DestroyRenderer(renderer_);
  if (window_ != nullptr) SDL_DestroyWindow(window_);
  renderer_ = nullptr;
  window_ = nullptr;
}

void SdlPresenter::forget_texture() {
  forget(picture_texture_);
  forget(side_view_texture_);
}

void SdlPresenter::forget(Texture& texture) {
  if (texture.texture != nullptr) SDL_DestroyTexture(texture.texture);
  texture = {};
}

bool SdlPresenter::ensure_texture(Texture& texture, int width, int height) {
  if (texture.texture != nullptr && texture.width == width && texture.height == height) {
    return true;
  }
  // The old texture goes first, which also zeroes the recorded size; if creation then fails, the
  // next paint tries again.
  forget(texture);
  texture.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, width, height);
  if (texture.texture == nullptr) return false;
  // Crisp pixels come from the whole-number prescale; the last small step
  // to the window's size is smooth so that no row looks doubled.
  SDL_SetTextureScaleMode(texture.texture, SDL_ScaleModeLinear);
  texture.width = width;
  texture.height = height;
  return true;
}

void SdlPresenter::paint(Texture& texture, const FrameBuffer& frame_buffer,
                         const SDL_Rect& target) {
  const Prescale prescale = prescale_for(target.w, target.h);
  if (!ensure_texture(texture, screen_width * prescale.x, screen_height * prescale.y)) return;
  void* pixels = nullptr;
  int pitch_bytes = 0;
  if (SDL_LockTexture(texture.texture, nullptr, &pixels, &pitch_bytes) != 0) return;
  // SDL gives the pitch in bytes, paint_prescaled counts in pixels: 7680 bytes are 1920 pixels.
  const int pitch = pitch_bytes / static_cast<int>(sizeof(std::uint32_t));
  // A locked streaming texture does not promise its former contents, so the whole picture is
  // written every time.
  paint_prescaled(frame_buffer, prescale,
                  std::span(static_cast<std::uint32_t*>(pixels),
                            static_cast<std::size_t>(pitch * texture.height)),
                  pitch);
  SDL_UnlockTexture(texture.texture);
  SDL_RenderCopy(renderer_, texture.texture, nullptr, &target);
}

void SdlPresenter::present(const FrameBuffer& frame_buffer, const FrameBuffer* side_view) {
  if (renderer_ == nullptr) return;
  int drawable_width = 0, drawable_height = 0;
  if (SDL_GetRendererOutputSize(renderer_, &drawable_width, &drawable_height) != 0 ||
      drawable_width <= 0 || drawable_height <= 0) {
    return;
  }
  const SideBySide both = side_by_side(drawable_width, drawable_height);
  const SDL_Rect picture =
      side_view != nullptr ? both.picture : letterbox(drawable_width, drawable_height);
  const int covered_width = side_view != nullptr ? both.picture.w + both.side_view.w : picture.w;
  // With no bars the pictures cover the whole drawable and clearing it would be wasted work.
  if (covered_width != drawable_width || picture.h != drawable_height) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);  // the letter-box bars
    SDL_RenderClear(renderer_);
  }
  paint(picture_texture_, frame_buffer, picture);
  if (side_view != nullptr) paint(side_view_texture_, *side_view, both.side_view);
  SDL_RenderPresent(renderer_);
}

bool SdlPresenter::is_fullscreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

SDL_Rect SdlPresenter::window_rectangle() const {
  SDL_Rect window{};
  SDL_GetWindowPosition(window_, &window.x, &window.y);
  SDL_GetWindowSize(window_, &window.w, &window.h);
  return window;
}

void SdlPresenter::place(const SDL_Rect& window) {
  SDL_SetWindowSize(window_, window.w, window.h);
  SDL_SetWindowPosition(window_, window.x, window.y);
}

void SdlPresenter::widen_for_side_view(bool shown) {
  if (window_ == nullptr || is_fullscreen()) return;
  const SDL_Rect window = window_rectangle();
  if (shown) {
    // The picture's own width is passed, not the window's, so bars at the sides do not count as
    // picture.
    const SDL_Rect widened = widened_for_side_view(window, letterbox(window.w, window.h).w,
                                                   usable_area(window), window_frame());
    place(widened);
    // The widened rectangle is kept too, to tell later whether the user has moved or resized the
    // window.
    before_side_view_ = Placement{window, widened};
  } else {
    narrow_after_side_view(window);
  }
}

// The window as it was before the view came, unless the user has resized it
// since: then it only loses the view's part. A window the user has moved
// stays where it now is.
void SdlPresenter::narrow_after_side_view(const SDL_Rect& window) {
  // Taking the record out means it serves one narrowing only.
  const std::optional<Placement> placement = std::exchange(before_side_view_, std::nullopt);
  if (!placement || window.w != placement->widened.w || window.h != placement->widened.h) {
    // Without a usable record just the view's share is cut off: a 1280 x 480 window becomes 640 x
    // 480.
    SDL_SetWindowSize(window_, window.w - side_by_side(window.w, window.h).side_view.w, window.h);
    return;
  }
  // A move along either axis keeps both current coordinates; only the size goes back.
  const bool moved = window.x != placement->widened.x || window.y != placement->widened.y;
  place({moved ? window.x : placement->former.x, moved ? window.y : placement->former.y,
         placement->former.w, placement->former.h});
}

// The display's area that panels and docks leave free; without one known,
// room enough for anything.
SDL_Rect SdlPresenter::usable_area(const SDL_Rect& window) const {
  SDL_Rect usable{};
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0) return usable;
  // About a million units on every side of the window, far from overflowing an int.
  constexpr int unbounded = 1 << 20;
  return {window.x - unbounded, window.y - unbounded, 2 * unbounded, 2 * unbounded};
}

// Zero where the window manager does not say.
WindowFrame SdlPresenter::window_frame() const {
  WindowFrame frame;
  if (SDL_GetWindowBordersSize(window_, &frame.top, &frame.left, &frame.bottom, &frame.right) != 0)
    return {};
  return frame;
}

void SdlPresenter::toggle_fullscreen() {
  if (window_ == nullptr) return;
  // Desktop full screen covers the display without changing its mode; 0 goes back to a window.
  SDL_SetWindowFullscreen(window_, is_fullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlPresenter::set_title(const char* title) {
  if (window_ != nullptr) SDL_SetWindowTitle(window_, title);
}

int SdlPresenter::refresh_rate() const {
  SDL_DisplayMode mode{};
  // SDL reports a rate of 0 when it is unknown, which must not reach the caller.
  if (window_ != nullptr && SDL_GetWindowDisplayMode(window_, &mode) == 0 &&
      mode.refresh_rate > 0) {
    return mode.refresh_rate;
  }
  return 60;
}

}  // namespace vp
