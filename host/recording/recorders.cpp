/*
 * Runs a GIF recording and a trace independently, each active exactly while its pointer is set.
 * Starting one first finishes a running one of the same kind; frames and reports are then fed to
 * whichever is active and ignored otherwise. A FileWriteError while feeding or finishing becomes a
 * message, sets failed_ and drops that recorder alone, whereas one from opening a new file goes to
 * the caller.
 */
#include "host/recording/recorders.h"

#include "host/core/user_message.h"

namespace vp {

Recorders::Recorders(std::ostream& messages, RecordingPace pace, SavedFileNotice notice,
                     ExportSize export_size)
    : messages_(messages), pace_(pace), export_size_(export_size), notice_(notice) {}

Recorders::~Recorders() {
  finish();
}

void Recorders::finish() {
  stop_recording();
  stop_trace();
}

void Recorders::start_recording(const FileTarget& target, int speed, ExportSize size) {
  // Assigning over a running recording would destroy it unfinished and lose its file.
  stop_recording();
  recording_ = std::make_unique<GifFileRecording>(target, at_speed(pace_, speed), size);
  recording_path_ = target.path();
}

void Recorders::start_trace(const std::string& path) {
  stop_trace();
  trace_ = std::make_unique<TraceFile>(path);
  trace_path_ = path;
}

void Recorders::start(const RecordOptions& options) {
  if (!options.gif_path.empty()) {
    start_recording(options.gif_path, 0, export_size_);
  }
  if (!options.trace_path.empty()) start_trace(options.trace_path);
}

bool Recorders::stop_recording() {
  if (!recording_) return false;
  try {
    if (recording_->finish()) {
      // Copied before the reset, because name() returns a reference into the recording.
      recording_path_ = recording_->name();
      announce("recording", recording_path_);
      recording_.reset();
      return true;
    }
    // An empty recording is reported but does not set failed_.
    messages_ << message_line("no recording: nothing was shown while recording " + recording_path_);
  } catch (const FileWriteError& failure) {
    give_up(failure, "recording");
  }
  recording_.reset();
  return false;
}

void Recorders::stop_trace() {
  if (!trace_) return;
  try {
    trace_->finish();
    announce("trajectory file", trace_path_);
  } catch (const FileWriteError& failure) {
    give_up(failure, "trajectory file");
  }
  trace_.reset();
}

void Recorders::look(KeyboardLook look, const FrameBuffer& frame_buffer) {
  if (!recording_) return;
  try {
    recording_->capture(frame_buffer, look == KeyboardLook::frame_poll);
  } catch (const FileWriteError& failure) {
    give_up(failure, "recording");
    // With the pointer cleared, later looks return at once, so the failure is reported only once.
    recording_.reset();
  }
}

void Recorders::report_frame(const FrameReport& report) {
  if (!trace_) return;
  try {
    trace_->add(report);
  } catch (const FileWriteError& failure) {
    give_up(failure, "trajectory file");
    trace_.reset();
  }
}

void Recorders::give_up(const FileWriteError& failure, const char* what) {
  messages_ << message_line(std::string(what) + " stopped: " + failure.message) << std::flush;
  failed_ = true;
}

void Recorders::announce(const char* what, const std::string& path) {
  if (notice_ == SavedFileNotice::name_each)
    messages_ << message_line(std::string(what) + " saved as " + path) << std::flush;
}

}  // namespace vp
