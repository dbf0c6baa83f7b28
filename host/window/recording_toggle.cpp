#include "host/window/recording_toggle.h"

#include "host/window/numbered_file.h"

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

// The reserved name is the recording's final name: the recording is written
// beside it and renamed over it when finished.
void RecordingToggle::start() {
  const bool started = into_new_numbered_file("gif", "recording", [this](const std::string& name) {
    recorders_.start_recording(name, RecordingName::reserved, 0, recorders_.export_size());
  });
  if (!started) {
    failed_ = true;
    title_.show_notice("no recording, see the terminal");
  }
  keep_title_in_step();
}

void RecordingToggle::stop() {
  const std::string file = running();
  const bool saved = recorders_.stop_recording();
  title_.show_notice(saved ? "saved " + file : not_saved(file));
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
