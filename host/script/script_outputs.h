#pragma once

#include <string>

#include "display/frame_buffer.h"

namespace vp {

// Where a scripted run's lines put what they write, under the names the
// script gives: files for the native program, the page's keeping for the
// page. Each throws FileWriteError when it cannot.
class ScriptOutputs {
 public:
  // screenshot and phaseshot: a 640 x 350 picture of colour numbers, or in
  // the export form the host's exports take.
  virtual void write_picture(const std::string& name, const FrameBuffer& picture,
                             bool export_form) = 0;
  // textdump.
  virtual void write_text(const std::string& name, const std::string& text) = 0;
  // speed 0: at the pace the run was given; else a time-lapse that many times faster.
  virtual void start_recording(const std::string& name, int speed, bool export_form) = 0;
  virtual void stop_recording() = 0;
  virtual void start_trace(const std::string& name) = 0;
  virtual void stop_trace() = 0;

 protected:
  ~ScriptOutputs() = default;
};

}  // namespace vp
