#pragma once

#include "host/core/export_size.h"
#include "host/script/script_outputs.h"
#include "host/web/page_recording.h"
#include "host/web/page_trajectory.h"

namespace vp {

// The page's exports (its screenshot and record buttons, a script's 4:3
// lines) are at the native program's default export size: the page takes
// no size of its own.
inline constexpr ExportSize page_export_size = default_export_size;

// A scripted run's outputs in the page: pictures and texts kept by name for
// the page's readers (its tests, a lesson), recordings and trajectory files
// through the page's recording and trajectory.
class PageKeeping final : public ScriptOutputs {
 public:
  PageKeeping(PageTrajectory& trajectory, PageRecording& recording)
      : trajectory_(trajectory), recording_(recording) {}

  void write_picture(const std::string& name, const FrameBuffer& picture,
                     bool export_form) override;
  void write_text(const std::string& name, const std::string& text) override;
  void start_recording(const std::string& name, int speed, bool export_form) override {
    recording_.start(name, speed, export_form ? page_export_size : frame_buffer_size);
  }
  void stop_recording() override { recording_.stop(); }
  void start_trace(const std::string& name) override { trajectory_.start_trace(name); }
  void stop_trace() override { trajectory_.stop_trace(); }

 private:
  PageTrajectory& trajectory_;
  PageRecording& recording_;
};

}  // namespace vp
