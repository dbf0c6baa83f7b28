#pragma once

#include <cstdint>
#include <string>

#include "display/display.h"
#include "display/side_view.h"
#include "host/script/key_script.h"
#include "host/script/script_outputs.h"
#include "host/script/script_player.h"

namespace vp {

// The host could not do what the script asked (an output file that cannot be
// written after all); the message names the script line. The run stops.
struct HostFailure {
  std::string message;
};

// What every scripted run does with its script's lines, whatever the host:
// keys go to the keyboard side, pictures and texts to the host's outputs,
// and once the script has run out the run ends as with close.
class ScriptRunner {
 public:
  ScriptRunner(KeyScript script, Display& display, const SideView& view, ScriptOutputs& outputs);

  // One tick (see ScriptPlayer); throws HostFailure when an output fails.
  void tick(KeyboardLook look);
  std::int64_t ticks() const { return player_.ticks(); }

 private:
  void run(const TimedAction& timed);
  void run(const TypeKeys& keys);
  void run(const TakeScreenshot& screenshot);
  void run(const TakeTextDump& text_dump);
  void run(const TakePhaseShot& phase_shot);
  void run(CloseRun);
  void run(const StartRecording& start);
  void run(StopRecording);
  void run(const StartTrace& start);
  void run(StopTrace);

  ScriptPlayer player_;
  Display& display_;
  const SideView& view_;
  ScriptOutputs& outputs_;
};

}  // namespace vp
