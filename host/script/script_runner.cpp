/*
 * Carries a timed script through a run, one keyboard look at a time. Each tick asks the player for
 * the lines now due, and each line's action goes through a variant visit to the overload that
 * handles it, which acts on the display or the outputs.
 */
#include "host/script/script_runner.h"

#include <memory>
#include <variant>

#include "host/core/file_write_error.h"
#include "host/core/message_text.h"
#include "host/core/text_readback.h"

namespace vp {

// Display, view and outputs are held by reference, so they must outlive the runner.
ScriptRunner::ScriptRunner(KeyScript script, Display& display, const SideView& view,
                           ScriptOutputs& outputs)
    : player_(std::move(script)), display_(display), view_(view), outputs_(outputs) {}

void ScriptRunner::tick(KeyboardLook look) {
  const bool script_done =
      player_.tick(look, display_.keyboard, [this](const TimedAction& timed) { run(timed); });
  if (script_done) run(CloseRun{});
}

void ScriptRunner::run(const TimedAction& timed) {
  try {
    // Overloads are chosen by type, so a new action without its own run does not compile.
    std::visit([this](const auto& action) { run(action); }, timed.action);
  } catch (const FileWriteError& error) {
    // The player has already moved past this line, so it would not be retried; lines still due
    // wait.
    throw HostFailure{shown(player_.name()) + " line " + std::to_string(timed.line) + ": " +
                      error.message};
  }
}

void ScriptRunner::run(const TypeKeys& keys) {
  for (const PcKeyEvent& event : keys.events) display_.keyboard.deliver(event);
}

void ScriptRunner::run(const TakeScreenshot& screenshot) {
  outputs_.write_picture(screenshot.path, display_.frame_buffer, screenshot.export_form);
}

void ScriptRunner::run(const TakeTextDump& text_dump) {
  outputs_.write_text(text_dump.path, text_readback(display_.frame_buffer));
}

void ScriptRunner::run(const TakePhaseShot& phase_shot) {
  // Drawn into its own buffer, leaving the displayed picture untouched.
  const auto view = std::make_unique<FrameBuffer>();
  view_.draw(*view);
  outputs_.write_picture(phase_shot.path, *view, phase_shot.export_form);
}

void ScriptRunner::run(CloseRun) {
  display_.keyboard.requests().raise(Request::quit);
}

void ScriptRunner::run(const StartRecording& start) {
  outputs_.start_recording(start.path, start.speed, start.export_form);
}

void ScriptRunner::run(StopRecording) {
  outputs_.stop_recording();
}

void ScriptRunner::run(const StartTrace& start) {
  outputs_.start_trace(start.path);
}

void ScriptRunner::run(StopTrace) {
  outputs_.stop_trace();
}

}  // namespace vp
