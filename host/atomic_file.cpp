#include "host/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>

namespace vp {

namespace {

// Beside the target, so that the rename stays within one file system; hidden
// and marked with the process id, so that a left-over from a killed run is
// recognisable and never taken for a result.
std::string temporary_name(const std::string& target, int attempt) {
  const std::filesystem::path path(target);
  const std::string name = "." + path.filename().string() + "." + std::to_string(getpid()) + "." +
                           std::to_string(attempt) + ".tmp";
  return (path.parent_path() / name).string();
}

}  // namespace

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {
  // O_EXCL never follows or reuses an existing entry; mode 0666 lets the
  // umask decide the final permissions, as for any file the user creates.
  int descriptor = -1;
  for (int attempt = 0; descriptor < 0; ++attempt) {
    temporary_ = temporary_name(target_, attempt);
    descriptor = open(temporary_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (descriptor < 0 && (errno != EEXIST || attempt == 100)) {
      temporary_.clear();
      fail_with_errno("creating a temporary file beside it");
    }
  }
  stream_ = fdopen(descriptor, "wb");
  if (stream_ == nullptr) {
    const int saved = errno;
    close(descriptor);
    errno = saved;
    fail_with_errno("opening the temporary file");
  }
}

AtomicFile::~AtomicFile() {
  if (stream_ != nullptr) std::fclose(stream_);
  if (!temporary_.empty()) unlink(temporary_.c_str());
}

void AtomicFile::commit() {
  if (std::fflush(stream_) != 0) fail_with_errno("writing");
  // Without the sync a crash soon after the rename could leave an empty file
  // under the target's name.
  if (fsync(fileno(stream_)) != 0) fail_with_errno("writing");
  std::FILE* stream = stream_;
  stream_ = nullptr;
  if (std::fclose(stream) != 0) fail_with_errno("writing");
  if (std::rename(temporary_.c_str(), target_.c_str()) != 0)
    fail_with_errno("renaming the temporary file");
  temporary_.clear();
}

void AtomicFile::fail(const std::string& reason) const {
  throw FileWriteError{"cannot write " + target_ + ": " + reason};
}

void AtomicFile::fail_with_errno(const char* action) const {
  fail(std::string(action) + ": " + std::strerror(errno));
}

void write_file_atomically(const std::string& target, const std::string& contents) {
  AtomicFile file(target);
  if (std::fwrite(contents.data(), 1, contents.size(), file.stream()) != contents.size()) {
    file.fail(std::strerror(errno));
  }
  file.commit();
}

}  // namespace vp
