#pragma once

#include <memory>
#include <ostream>
#include <string>

#include "display/frame_buffer.h"
#include "display/platform.h"
#include "host/core/frame_followers.h"
#include "host/files/trace_file.h"
#include "host/recording/gif_file_recording.h"

namespace vp {

// What the command line asks a host to record from the start of the run.
struct RecordOptions {
  std::string gif_path;    // empty: no recording
  std::string trace_path;  // empty: no trajectory file
};

// Whether each finished file is named in the messages: the window names its
// files itself, and says so; a script or the command line named its own.
enum class SavedFileNotice { none, name_each };

// A host's GIF recording and trajectory file, each running or not. A failed
// write never stops the run: that one recorder stops with one message naming
// the file and the cause, leaving no file behind. Whatever still runs is
// finished when the host goes, however the run ended.
class Recorders final : public FrameRecorder {
 public:
  // Messages go to `messages`.
  // export_size: the size of recordings that the command line and the
  // window's keys start, and of the window's screenshots.
  Recorders(std::ostream& messages, RecordingPace pace, SavedFileNotice notice,
            ExportSize export_size = default_export_size);
  ~Recorders();
  Recorders(const Recorders&) = delete;
  Recorders& operator=(const Recorders&) = delete;

  // Both throw FileWriteError when the file cannot even be started.
  // speed 0 records at the pace the host was given; any other is a
  // time-lapse that many times faster.
  void start_recording(const FileTarget& target, int speed = 0,
                       ExportSize size = frame_buffer_size);
  void start_trace(const std::string& path);
  // Starts what the options name.
  void start(const RecordOptions& options);
  // True when a recording ran and its file is now saved.
  bool stop_recording();
  void stop_trace();
  // Finishes both, so that a failure to finish counts before the run is judged.
  void finish();
  bool recording() const { return recording_ != nullptr; }
  // The file the recording goes to (a numbered one's series, until it is
  // finished), and once it is saved the name it took.
  const std::string& recording_path() const { return recording_path_; }
  ExportSize export_size() const { return export_size_; }
  // Whether a recording or trajectory file failed after it had started.
  bool failed() const { return failed_; }

  // At every look at the keyboard: what the screen shows now.
  void look(KeyboardLook look, const FrameBuffer& frame_buffer);
  void report_frame(const FrameReport& report) override;

 private:
  void give_up(const FileWriteError& failure, const char* what);
  void announce(const char* what, const std::string& path);

  std::ostream& messages_;
  RecordingPace pace_;
  ExportSize export_size_;
  SavedFileNotice notice_;
  std::unique_ptr<GifFileRecording> recording_;
  std::string recording_path_;
  std::unique_ptr<TraceFile> trace_;
  std::string trace_path_;
  bool failed_ = false;
};

}  // namespace vp
