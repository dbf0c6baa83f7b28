#pragma once

#include "host/script/script_outputs.h"
#include "host/web/page_trajectory.h"

namespace vp {

// A scripted run's outputs in the page: pictures and texts kept by name for
// the page's readers (its tests, a lesson), trajectory files through the
// page's trajectory. The page has no GIF writer: a script that records is
// refused before its run starts.
class PageKeeping final : public ScriptOutputs {
 public:
  explicit PageKeeping(PageTrajectory& trajectory) : trajectory_(trajectory) {}

  void write_picture(const std::string& name, const FrameBuffer& picture,
                     bool export_form) override;
  void write_text(const std::string& name, const std::string& text) override;
  void start_recording(const std::string& name, int speed, bool export_form) override;
  void stop_recording() override {}
  void start_trace(const std::string& name) override { trajectory_.start_trace(name); }
  void stop_trace() override { trajectory_.stop_trace(); }

 private:
  PageTrajectory& trajectory_;
};

}  // namespace vp
