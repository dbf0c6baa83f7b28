#pragma once

#include <string>

#include "host/recording/recorders.h"
#include "host/window/window_title.h"

namespace vp {

// The window's own recording (Ctrl+Print Screen), into the next numbered
// file, told in the window's title: the file while it records, and then
// whether it was saved.
class RecordingToggle {
 public:
  RecordingToggle(Recorders& recorders, WindowTitle& title);

  void toggle();
  // A recording that failed has stopped by itself, and one that the command
  // line started runs from before the window: the title follows both.
  void keep_title_in_step();
  // Whether a recording could not even be started.
  bool failed() const { return failed_; }

 private:
  void start();
  void stop();
  std::string running() const;

  Recorders& recorders_;
  WindowTitle& title_;
  std::string shown_;  // the recording the title names, "" for none
  bool failed_ = false;
};

}  // namespace vp
