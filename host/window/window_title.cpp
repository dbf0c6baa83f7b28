#include "host/window/window_title.h"

namespace vp {

namespace {

constexpr const char* program_name = "Chaos and catastrophe for a vibrated pendulum";

// Long enough to read a file's name, short enough not to be taken for the
// state of things long after.
constexpr auto notice_time = std::chrono::seconds(4);

std::string named_with_note(const std::string& note) {
  return note.empty() ? program_name : std::string(program_name) + ", " + note;
}

}  // namespace

WindowTitle::WindowTitle(SdlPresenter& presenter, const std::string& note)
    : presenter_(presenter), name_(named_with_note(note)), text_(name_) {}

void WindowTitle::show_recording(const std::string& file) {
  recording_ = file;
  update();
}

void WindowTitle::show_notice(const std::string& notice) {
  notice_ = notice;
  notice_ends_ = Clock::now() + notice_time;
  update();
}

void WindowTitle::keep_in_step() {
  if (notice_.empty() || Clock::now() < notice_ends_) return;
  notice_.clear();
  update();
}

// "NAME (recording to FILE; NOTICE)", each part only while there is one.
void WindowTitle::update() {
  std::string parts = recording_.empty() ? "" : "recording to " + recording_;
  if (!notice_.empty()) parts += (parts.empty() ? "" : "; ") + notice_;
  text_ = parts.empty() ? name_ : name_ + " (" + parts + ")";
  presenter_.set_title(text_.c_str());
}

}  // namespace vp
