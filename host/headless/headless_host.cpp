#include "host/headless/headless_host.h"

namespace vp {

HeadlessHost::HeadlessHost(KeyScript script, std::ostream& transcript, Requests& requests,
                           SideView& view, Recorders& recorders, GraphicsMode graphics_mode)
    : Host(requests),
      transcript_(transcript),
      graphics_mode_(graphics_mode),
      recorders_(recorders),
      followers_(view, recorders),
      files_(recorders),
      runner_(std::move(script), display(), view, files_) {}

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
  runner_.tick(look);
  // After the script's lines, so that a recording started at this tick
  // begins with its picture, as a screenshot at this tick would show it.
  recorders_.look(look, display().frame_buffer);
}

}  // namespace vp
