#include "host/files/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

#include "host/core/message_text.h"

namespace vp {

namespace {

// Beside the target, so that the rename stays within one file system; hidden
// and marked with the process id, so that a left-over from a killed run is
// recognisable and never taken for a result. Short whatever the target's
// name, which may itself be as long as a name can be.
std::string temporary_name(const std::string& target, int attempt) {
  const std::string name =
      ".vibrated-pendulum." + std::to_string(getpid()) + "." + std::to_string(attempt) + ".tmp";
  return (std::filesystem::path(target).parent_path() / name).string();
}

std::string folder_of(const std::string& target) {
  const std::filesystem::path parent = std::filesystem::path(target).parent_path();
  return parent.empty() ? "." : parent.string();
}

std::string why_folder_is_unwritable(const std::string& folder) {
  struct stat status {};
  if (stat(folder.c_str(), &status) != 0) {
    if (errno == ENAMETOOLONG) return "the path is too long";
    return "there is no folder " + shown(folder);
  }
  if (!S_ISDIR(status.st_mode)) return "there is no folder " + shown(folder);
  if (access(folder.c_str(), W_OK | X_OK) != 0) {
    return "the folder " + shown(folder) + " is not writable";
  }
  return "";
}

std::string why_existing_target_is_unwritable(const std::string& target) {
  struct stat status {};
  if (lstat(target.c_str(), &status) != 0) {
    if (errno == ENOENT) return "";
    if (errno == ENAMETOOLONG) return "the name is too long";
    return std::strerror(errno);
  }
  if (S_ISLNK(status.st_mode)) return "it is a symbolic link (name the file it points to)";
  if (S_ISDIR(status.st_mode)) return "it is a folder";
  if (!S_ISREG(status.st_mode)) return "it is a device, a pipe or a socket, not a regular file";
  return "";
}

}  // namespace

std::string why_target_is_unwritable(const std::string& target) {
  if (target.empty()) return "there is no file name";
  if (has_control_character(target)) return "a file name may not hold control characters";
  if (target.size() >= PATH_MAX) {
    return "the path is too long (" + std::to_string(target.size()) + " bytes, at most " +
           std::to_string(PATH_MAX - 1) + ")";
  }
  const std::string folder_problem = why_folder_is_unwritable(folder_of(target));
  if (!folder_problem.empty()) return folder_problem;
  return why_existing_target_is_unwritable(target);
}

AtomicFile::AtomicFile(std::string target) : target_(std::move(target)) {
  const std::string problem = why_target_is_unwritable(target_);
  if (!problem.empty()) fail(problem);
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
  throw FileWriteError{"cannot write " + shown(target_) + ": " + reason};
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
