#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>

#include "display/display_host.h"
#include "display/side_view.h"
#include "host/core/frame_followers.h"
#include "host/headless/script_files.h"
#include "host/recording/recorders.h"
#include "host/script/key_script.h"
#include "host/script/script_runner.h"

namespace vp {

// Whether the display provides the graphics mode; a test may refuse it.
enum class GraphicsMode { available, refused };

// A run with no window: the keyboard is a script, the screen is only the
// frame buffer (kept for screenshots and text dumps), the text mode is a
// virtual screen, and every console character goes to the transcript.
// Nothing here waits on a clock: a tick is one look at the keyboard.
class HeadlessHost final : public Host {
 public:
  // phaseshot writes `view`; record and trace go to `recorders`.
  HeadlessHost(KeyScript script, std::ostream& transcript, Requests& requests, SideView& view,
               Recorders& recorders, GraphicsMode graphics_mode = GraphicsMode::available);
  ~HeadlessHost();

  bool provides_graphics_mode() override { return graphics_mode_ == GraphicsMode::available; }
  void clear_text_screen() override { text_screen_.clear(); }
  void write_text_screen(std::string_view text) override { text_screen_ += text; }
  void echo_console(std::string_view text) override;
  // One tick of the script (see ScriptRunner).
  void look_at_keyboard(KeyboardLook look) override;
  // The moment before the prompt's key wait takes no real time here.
  void pause_briefly() override {}
  // The script answers the prompt.
  bool console_is_interactive() override { return true; }
  // The virtual text screen was never left, so there is nothing to restore.
  void restore_start_mode() override {}
  void report_frame(const FrameReport& report) override { followers_.report_frame(report); }

  // What the virtual text screen shows: every character written since it was
  // last cleared, "\n" for each new line.
  const std::string& text_screen() const { return text_screen_; }
  std::int64_t ticks() const { return runner_.ticks(); }

 private:
  std::ostream& transcript_;
  GraphicsMode graphics_mode_;
  std::string text_screen_;
  bool transcript_line_open_ = false;
  Recorders& recorders_;
  FrameFollowers followers_;
  ScriptFiles files_;
  ScriptRunner runner_;
};

}  // namespace vp
