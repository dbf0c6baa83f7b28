#pragma once

#include <cstdio>
#include <string>

#include "host/core/file_write_error.h"
#include "host/files/file_target.h"

namespace vp {

// A file written under a temporary name in the target's own folder and
// renamed over the target only once every byte is safely out, so that no
// reader ever sees a half-written file. Dropped without commit() (a failed
// write, an exception), the temporary file is removed and the target is
// left as it was. A target that why_target_is_unwritable refuses is never
// touched. A numbered target takes its name at commit (see file_target.h).
class AtomicFile {
 public:
  explicit AtomicFile(FileTarget target);  // throws FileWriteError
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  std::FILE* stream() { return stream_; }
  // Flushes, syncs and renames; throws FileWriteError if any of it fails.
  void commit();
  // The name the file has once committed.
  const std::string& name() const { return name_; }
  // Marks the contents as failed, with a reason for the message.
  [[noreturn]] void fail(const std::string& reason) const;

 private:
  [[noreturn]] void fail_with_errno(const char* action) const;
  std::string why_naming_failed();
  std::string why_numbering_failed();

  FileTarget target_;
  std::string name_;
  std::string temporary_;
  std::FILE* stream_ = nullptr;
};

// Why target cannot be an AtomicFile's target, or "" when it can: it must be
// a name without control characters, in an existing folder that we may
// write, and must not be anything but a regular file if it exists. A
// symbolic link is refused rather than replaced or followed: the rename
// would replace the link itself, and following it would write wherever it
// points.
std::string why_target_is_unwritable(const std::string& target);

// The common case: the whole contents at once.
void write_file_atomically(const std::string& target, const std::string& contents);

}  // namespace vp
