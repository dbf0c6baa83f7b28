#pragma once

#include <string>

#include "display/platform.h"
#include "host/files/atomic_file.h"

namespace vp {

// The trajectory file: its header, then a line for each frame reported.
// Throws FileWriteError when writing fails; the file appears under its name
// only when finish() succeeds.
class TraceFile {
 public:
  explicit TraceFile(const std::string& path);

  void add(const FrameReport& report);
  void finish();

 private:
  void write(const std::string& text);

  AtomicFile file_;
};

}  // namespace vp
