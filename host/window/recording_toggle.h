#pragma once

#include <string>

#include "host/recording/recorders.h"
#include "host/window/sdl_presenter.h"

namespace vp {

// The window's own recording (Ctrl+Print Screen), into the next numbered
// file, and the window's title, which says whether a recording is running.
class RecordingToggle {
 public:
  // The title is the program's name and then the note, if any.
  RecordingToggle(Recorders& recorders, SdlPresenter& presenter, const std::string& title_note);

  void toggle();
  // A recording that failed has stopped by itself: the title follows it.
  void keep_title_in_step();
  // The title a window opened now starts with.
  const char* title_for_new_window();
  // Whether a recording could not even be started.
  bool failed() const { return failed_; }

 private:
  void show_in_title();
  const char* title() const;

  Recorders& recorders_;
  SdlPresenter& presenter_;
  const std::string window_title_;
  const std::string recording_title_;
  bool title_says_recording_ = false;
  bool failed_ = false;
};

}  // namespace vp
