#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/display_host.h"
#include "display/side_view.h"
#include "host/core/frame_followers.h"
#include "host/core/frame_pacer.h"
#include "host/keys/browser_key_mapping.h"
#include "host/script/key_script.h"
#include "host/script/script_runner.h"
#include "host/web/page_keeping.h"
#include "host/web/page_recording.h"
#include "host/web/page_trajectory.h"
#include "host/web/shown_picture.h"

namespace vp {

struct PageOptions {
  int fps = 60;             // 0: unpaced
  bool phase_view = false;  // start with the phase view beside the picture
  // A scripted run: the keys come from the script, on the tick rule of
  // headless runs, and the page keeps its screenshots for whoever asks.
  std::optional<KeyScript> script;
};

// The program in a web page: a canvas is the graphics mode, a terminal-like
// area the text mode, and the page's key events and buttons the keyboard.
// The program's loop runs on the browser's only thread, so every wait here
// hands the thread back to the browser until the frame is due or a key
// comes.
class WebHost final : public Host {
 public:
  // A script's phaseshot keeps `view`; every frame goes to `trajectory`.
  WebHost(PageOptions options, Requests& requests, SideView& view, PageTrajectory& trajectory);

  // A key event of the page or of one of its buttons; what it means for
  // the page (nothing, a key for the program, or a command of the page's).
  MappedBrowserKey take_browser_key(const BrowserKeyEvent& event);

  // The page's record button: starts a recording, or finishes the one that
  // runs and hands it to the page to save; whether one runs now. A scripted
  // run records only as its script says.
  bool toggle_recording();

  // The phase view button and Alt+P: shows the view beside the picture, or
  // hides it.
  void toggle_phase_view();

  // The screenshot button and Print Screen: the picture at the export
  // size, as the window's Print Screen saves it, for the page to save.
  void save_screenshot();

  // The text on screen as text_readback reads it from the picture, for the
  // page's readers and tests.
  const std::string& text_on_screen();

  bool provides_graphics_mode() override;
  void clear_text_screen() override;
  void write_text_screen(std::string_view text) override;
  void echo_console(std::string_view text) override;
  void look_at_keyboard(KeyboardLook look) override;
  void pause_briefly() override;
  // The page's keys and buttons answer the prompt.
  bool console_is_interactive() override { return true; }
  void restore_start_mode() override;
  void report_frame(const FrameReport& report) override;

 private:
  void look_as_scripted(KeyboardLook look);
  void look_as_typed(KeyboardLook look);
  void deliver_keys();
  // Shows the frame, then hands the thread back until the next is due.
  void pace_frame();
  // Lets the browser draw and handle events when a display frame's worth of
  // unpaced work has been done.
  void yield_when_due();
  // Hands the page the part of the picture, and of the phase view while it
  // is shown, that changed since it last showed them, if any.
  void present();
  void present_phase_view();

  using Milliseconds = std::chrono::duration<double, std::milli>;  // the page's clock

  PageOptions options_;
  PageRecording recording_;
  FrameFollowers followers_;
  FramePacer<Milliseconds> pacer_;
  PageKeeping keeping_;
  std::optional<ScriptRunner> runner_;
  std::vector<PcKeyEvent> typed_keys_;
  CommandKeysDown page_keys_;
  int looks_before_clock_ = 0;
  double next_yield_ms_ = 0;
  std::string text_on_screen_;
  ShownPicture shown_picture_;
  bool phase_view_shown_;
  // The view has followed a frame since it was last drawn.
  bool phase_view_changed_ = true;
  std::unique_ptr<FrameBuffer> phase_view_ = std::make_unique<FrameBuffer>();
  ShownPicture shown_phase_view_;
};

}  // namespace vp
