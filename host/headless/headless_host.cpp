#include "host/headless/headless_host.h"

#include <memory>
#include <variant>

#include "host/core/message_text.h"
#include "host/core/text_readback.h"
#include "host/files/atomic_file.h"
#include "host/images/png_writer.h"

namespace vp {

HeadlessHost::HeadlessHost(KeyScript script, std::ostream& transcript, Requests& requests,
                           SideView& view, Recorders& recorders, GraphicsMode graphics_mode)
    : Host(requests),
      player_(std::move(script)),
      transcript_(transcript),
      graphics_mode_(graphics_mode),
      recorders_(recorders),
      followers_(view, recorders) {}

// The transcript is read as text lines: a run that stops in the middle of a
// line (a report cut short by a close) still leaves it ended.
HeadlessHost::~HeadlessHost() {
  if (transcript_line_open_) transcript_ << '\n' << std::flush;
}

void HeadlessHost::echo_console(std::string_view text) {
  if (text.empty()) return;
  transcript_ << text;
  transcript_line_open_ = text.back() != '\n';
  // Flushed line by line, so that a reader of standard output sees each line
  // as it is written, and a killed run leaves everything before it.
  if (!transcript_line_open_) transcript_.flush();
}

void HeadlessHost::look_at_keyboard(KeyboardLook look) {
  const bool script_done =
      player_.tick(look, display().keyboard, [this](const TimedAction& timed) { run(timed); });
  // After the script's lines, so that a recording started at this tick
  // begins with its picture, as a screenshot at this tick would show it.
  recorders_.look(look, display().frame_buffer);
  if (script_done) run(CloseRun{});
}

void HeadlessHost::run(const TimedAction& timed) {
  try {
    std::visit([this](const auto& action) { run(action); }, timed.action);
  } catch (const FileWriteError& error) {
    fail_at(timed, error.message);
  }
}

void HeadlessHost::run(const TypeKeys& keys) {
  for (const PcKeyEvent& event : keys.events) display().keyboard.deliver(event);
}

void HeadlessHost::run(const TakeScreenshot& screenshot) {
  write_png(display().frame_buffer, screenshot.path);
}

void HeadlessHost::run(const TakeTextDump& text_dump) {
  write_file_atomically(text_dump.path, text_readback(display().frame_buffer));
}

void HeadlessHost::run(const TakePhaseShot& phase_shot) {
  const auto view = std::make_unique<FrameBuffer>();
  followers_.view().draw(*view);
  write_png(*view, phase_shot.path);
}

void HeadlessHost::run(CloseRun) {
  display().keyboard.requests().raise(Request::quit);
}

void HeadlessHost::run(const StartRecording& start) {
  recorders_.start_recording(start.path);
}

void HeadlessHost::run(StopRecording) {
  recorders_.stop_recording();
}

void HeadlessHost::run(const StartTrace& start) {
  recorders_.start_trace(start.path);
}

void HeadlessHost::run(StopTrace) {
  recorders_.stop_trace();
}

void HeadlessHost::fail_at(const TimedAction& timed, const std::string& message) const {
  throw HostFailure{shown(player_.name()) + " line " + std::to_string(timed.line) + ": " + message};
}

}  // namespace vp
