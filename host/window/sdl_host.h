#pragma once

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "display/display_host.h"
#include "display/side_view.h"
#include "host/recording/recorders.h"
#include "host/window/sdl_key_mapping.h"
#include "host/window/sdl_presenter.h"

namespace vp {

struct WindowOptions {
  int fps = 60;             // 0: unpaced
  int scale = 0;            // window 640N x 480N; 0: the largest that fits, at most 1280 x 960
  bool fullscreen = false;  // start in full screen
  bool side_view = false;   // start with the view beside the picture shown
};

// The program in a window: the window is the graphics mode, the real keyboard
// is the PC keyboard, and the terminal the program started from is its text
// mode.
class SdlHost final : public Host {
 public:
  SdlHost(WindowOptions options, Requests& requests, RecordingPace pace);
  ~SdlHost();

  bool provides_graphics_mode() override;
  void clear_text_screen() override;
  void write_text_screen(std::string_view text) override;
  void echo_console(std::string_view text) override;
  void look_at_keyboard(KeyboardLook look) override;
  void pause_briefly() override;
  // The window is the console; without it no key could answer a prompt.
  bool console_is_interactive() override { return presenter_.is_open(); }
  void restore_start_mode() override;
  void report_frame(const FrameReport& report) override;
  Recorders& recorders() { return recorders_; }
  // The view Alt+P shows beside the picture; without one Alt+P does nothing.
  void attach_side_view(SideView& view) { side_view_ = &view; }

 private:
  using Clock = std::chrono::steady_clock;

  void set_video_hints();
  bool open_window();
  void set_present_interval();
  bool refuse_graphics_mode(const std::string& cause);
  int default_scale(int views) const;
  // Takes every waiting event, first waiting up to `timeout` for one.
  void look_at_frame_poll();
  // Keys or requests that the program will take at once.
  bool something_to_take(KeyboardLook look);
  void handle_events(Clock::duration timeout);
  void handle(const SDL_Event& event);
  void deliver_keys();
  void save_screenshot();
  void toggle_recording();
  void toggle_side_view();
  bool side_view_shown() const { return side_view_ != nullptr && options_.side_view; }
  void show_recording_in_title();
  const char* title() const;
  // Sleeps on the event queue, showing the picture when it is due.
  void wait_for_event(Clock::duration longest);
  void wait_until(Clock::time_point deadline);
  void pace_frame();
  // Shows the picture if it changed and a display frame has passed since the
  // last present; true when a change is still waiting to be shown.
  bool present_if_due();
  bool picture_changed() const;

  WindowOptions options_;
  bool video_started_ = false;
  SdlPresenter presenter_;

  std::vector<QueuedKeyEvent> key_events_;
  // What the X server said of Alt at its latest key press, until SDL's press
  // for it comes (right behind it) and takes it along.
  std::optional<bool> alt_at_server_press_;
  WindowKeys window_keys_;
  bool needs_repaint_ = true;
  std::vector<std::uint8_t> presented_pixels_;
  Palette presented_palette_{};
  Clock::duration present_interval_{};  // zero: present every change at once
  Clock::time_point next_present_{};
  Clock::time_point next_event_look_{};  // unpaced runs: the next look for events
  Clock::time_point next_frame_{};
  Recorders recorders_;
  SideView* side_view_ = nullptr;
  std::unique_ptr<FrameBuffer> side_view_pixels_ = std::make_unique<FrameBuffer>();
  bool side_view_changed_ = false;
  bool title_says_recording_ = false;
};

}  // namespace vp
