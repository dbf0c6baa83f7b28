#include "host/window/recording_toggle.h"

#include "host/core/user_message.h"

namespace vp {

namespace {

// The reason is on the terminal already, in the one message each failure has.
std::string not_saved(const std::string& file) {
  return file + " not saved, see the terminal";
}

}  // namespace

RecordingToggle::RecordingToggle(Recorders& recorders, WindowTitle& title)
    : recorders_(recorders), title_(title) {}

void RecordingToggle::toggle() {
  if (recorders_.recording()) {
    stop();
  } else {
    start();
  }
}

// The recording takes the next free number when it is finished: until then
// only its hidden temporary file is there, and the title names the series.
void RecordingToggle::start() {
  try {
    recorders_.start_recording(FileTarget::numbered("gif"), 0, recorders_.export_size());
  } catch (const FileWriteError& failure) {
    tell("no recording: " + failure.message);
    failed_ = true;
    title_.show_notice("no recording, see the terminal");
  }
  keep_title_in_step();
}

void RecordingToggle::stop() {
  const std::string file = running();
  const bool saved = recorders_.stop_recording();
  title_.show_notice(saved ? "saved " + recorders_.recording_path() : not_saved(file));
  shown_.clear();
  title_.show_recording({});
}

void RecordingToggle::keep_title_in_step() {
  const std::string now = running();
  if (now == shown_) return;
  if (!shown_.empty()) title_.show_notice(not_saved(shown_));
  shown_ = now;
  title_.show_recording(now);
}

std::string RecordingToggle::running() const {
  return recorders_.recording() ? recorders_.recording_path() : std::string();
}

}  // namespace vp
