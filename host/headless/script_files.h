#pragma once

#include "host/recording/recorders.h"
#include "host/script/script_outputs.h"

namespace vp {

// A headless run's outputs: each picture and text a file written whole or
// not at all, recordings and trajectory files through the recorders.
class ScriptFiles final : public ScriptOutputs {
 public:
  explicit ScriptFiles(Recorders& recorders) : recorders_(recorders) {}

  void write_picture(const std::string& name, const FrameBuffer& picture,
                     bool export_form) override;
  void write_text(const std::string& name, const std::string& text) override;
  void start_recording(const std::string& name, int speed, bool export_form) override {
    recorders_.start_recording(name, speed, size_of(export_form));
  }
  void stop_recording() override { recorders_.stop_recording(); }
  void start_trace(const std::string& name) override { recorders_.start_trace(name); }
  void stop_trace() override { recorders_.stop_trace(); }

 private:
  ExportSize size_of(bool export_form) const {
    return export_form ? recorders_.export_size() : frame_buffer_size;
  }

  Recorders& recorders_;
};

}  // namespace vp
