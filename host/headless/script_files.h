#pragma once

#include "host/recording/recorders.h"
#include "host/script/script_outputs.h"

namespace vp {

// A headless run's outputs: each picture and text a file written whole or
// not at all, recordings and trajectory files through the recorders.
class ScriptFiles final : public ScriptOutputs {
 public:
  explicit ScriptFiles(Recorders& recorders) : recorders_(recorders) {}

  void write_picture(const std::string& name, const FrameBuffer& picture) override;
  void write_text(const std::string& name, const std::string& text) override;
  void start_recording(const std::string& name, int speed) override {
    recorders_.start_recording(name, RecordingName::chosen, speed);
  }
  void stop_recording() override { recorders_.stop_recording(); }
  void start_trace(const std::string& name) override { recorders_.start_trace(name); }
  void stop_trace() override { recorders_.stop_trace(); }

 private:
  Recorders& recorders_;
};

}  // namespace vp
