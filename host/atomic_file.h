#pragma once

#include <cstdio>
#include <string>

namespace vp {

// A file that could not be written; the message names the file and why.
struct FileWriteError {
  std::string message;
};

// A file written under a temporary name in the target's own folder and
// renamed over the target only once every byte is safely out, so that no
// reader ever sees a half-written file. Dropped without commit() (a failed
// write, an exception), the temporary file is removed and the target is
// left as it was.
class AtomicFile {
 public:
  explicit AtomicFile(std::string target);  // throws FileWriteError
  ~AtomicFile();
  AtomicFile(const AtomicFile&) = delete;
  AtomicFile& operator=(const AtomicFile&) = delete;

  std::FILE* stream() { return stream_; }
  // Flushes, syncs and renames; throws FileWriteError if any of it fails.
  void commit();
  // Marks the contents as failed, with a reason for the message.
  [[noreturn]] void fail(const std::string& reason) const;

 private:
  [[noreturn]] void fail_with_errno(const char* action) const;

  std::string target_;
  std::string temporary_;
  std::FILE* stream_ = nullptr;
};

// The common case: the whole contents at once.
void write_file_atomically(const std::string& target, const std::string& contents);

}  // namespace vp
