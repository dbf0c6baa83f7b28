#pragma once

#include <chrono>
#include <string>

#include "display/display_host.h"
#include "display/side_view.h"
#include "host/core/frame_followers.h"
#include "host/core/frame_pacer.h"
#include "host/recording/recorders.h"
#include "host/window/picture_refresh.h"
#include "host/window/recording_toggle.h"
#include "host/window/sdl_presenter.h"
#include "host/window/window_events.h"
#include "host/window/window_title.h"

namespace vp {

struct WindowOptions {
  int fps = 60;             // 0: unpaced
  int scale = 0;            // window 640N x 480N; 0: the largest that fits, at most 1280 x 960
  bool fullscreen = false;  // start in full screen
  bool side_view = false;   // start with the view beside the picture shown
  std::string title_note;   // after the program's name in the title, when not empty
};

// The program in a window: the window is the graphics mode, the real keyboard
// is the PC keyboard, and the terminal the program started from is its text
// mode.
class SdlHost final : public Host {
 public:
  // Alt+P shows `view` beside the picture; Ctrl+Print Screen starts and
  // stops a recording in `recorders`.
  SdlHost(WindowOptions options, Requests& requests, SideView& view, Recorders& recorders);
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
  // Whether a file the user asked for (a screenshot, a recording, a
  // trajectory file) could not be written.
  bool output_failed() const {
    return screenshot_failed_ || recording_toggle_.failed() || recorders_.failed();
  }

 private:
  using Clock = std::chrono::steady_clock;

  bool refuse_graphics_mode(const std::string& cause);
  bool open_window();
  int default_scale(int views) const;
  void look_at_frame_poll();
  // Takes every waiting event, first waiting up to `timeout` for one.
  void handle_events(Clock::duration timeout);
  void deliver(const MappedKeyEvent& mapped);
  void save_screenshot();
  void toggle_side_view();
  const SideView* shown_side_view() const;
  // Sleeps on the event queue, showing the picture when it is due.
  void wait_for_event(Clock::duration longest);
  void wait_until(Clock::time_point deadline);
  bool present_if_due();

  WindowOptions options_;
  bool video_started_ = false;
  SdlPresenter presenter_;
  WindowTitle title_;
  WindowEvents events_;
  PictureRefresh refresh_{presenter_};
  FramePacer<Clock::duration> pacer_;
  Clock::time_point next_event_look_{};  // unpaced runs: the next look for events
  Recorders& recorders_;
  bool screenshot_failed_ = false;
  RecordingToggle recording_toggle_;
  FrameFollowers followers_;
};

}  // namespace vp
