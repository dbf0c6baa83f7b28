#include "host/window/recording_toggle.h"

#include <string>

#include "host/window/numbered_file.h"

namespace vp {

namespace {

constexpr const char* program_name = "Chaos and catastrophe for a vibrated pendulum";

std::string window_title(const std::string& note) {
  return note.empty() ? program_name : std::string(program_name) + ", " + note;
}

}  // namespace

RecordingToggle::RecordingToggle(Recorders& recorders, SdlPresenter& presenter,
                                 const std::string& title_note)
    : recorders_(recorders),
      presenter_(presenter),
      window_title_(window_title(title_note)),
      recording_title_(window_title_ + " (recording)") {}

// The reserved name is the recording's final name: the recording is written
// beside it and renamed over it when finished.
void RecordingToggle::toggle() {
  if (recorders_.recording()) {
    recorders_.stop_recording();
  } else {
    const bool started =
        into_new_numbered_file("gif", "recording", [this](const std::string& name) {
          recorders_.start_recording(name, RecordingName::reserved, 0, recorders_.export_size());
        });
    if (!started) failed_ = true;
  }
  show_in_title();
}

void RecordingToggle::keep_title_in_step() {
  if (title_says_recording_ != recorders_.recording()) show_in_title();
}

const char* RecordingToggle::title_for_new_window() {
  title_says_recording_ = recorders_.recording();
  return title();
}

void RecordingToggle::show_in_title() {
  presenter_.set_title(title_for_new_window());
}

const char* RecordingToggle::title() const {
  return (recorders_.recording() ? recording_title_ : window_title_).c_str();
}

}  // namespace vp
