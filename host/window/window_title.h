#pragma once

#include <chrono>
#include <string>

#include "host/window/sdl_presenter.h"

namespace vp {

// The window's title: the program's name and the note, the file a recording
// goes to while it runs, and for a few seconds what became of the latest
// file (saved, and under which name, or not). The terminal's messages say
// the same, but the terminal is under the window and is cleared at the end.
class WindowTitle {
 public:
  using Clock = std::chrono::steady_clock;

  // The title starts as the program's name and then the note, if any.
  WindowTitle(SdlPresenter& presenter, const std::string& note);

  // The file being recorded into, "" when none is.
  void show_recording(const std::string& file);
  // Shown for a few seconds, in place of any notice before it.
  void show_notice(const std::string& notice);
  // At every look at the keyboard: a notice whose time is over goes.
  void keep_in_step();
  // The title a window opened now starts with.
  const char* text() const { return text_.c_str(); }

 private:
  void update();

  SdlPresenter& presenter_;
  const std::string name_;
  std::string recording_;
  std::string notice_;
  Clock::time_point notice_ends_{};
  std::string text_;
};

}  // namespace vp
