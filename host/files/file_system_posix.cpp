#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/core/message_text.h"
#include "host/files/file_system.h"

namespace vp::file_system {

std::string why_name_is_refused(const std::string& /*path*/) {
  return "";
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

std::string why_entry_is_not_replaceable(const std::string& path) {
  struct stat status {};
  if (lstat(path.c_str(), &status) != 0) {
    if (errno == ENOENT) return "";
    if (errno == ENAMETOOLONG) return "the name is too long";
    return std::strerror(errno);
  }
  if (S_ISLNK(status.st_mode)) return "it is a symbolic link (name the file it points to)";
  if (S_ISDIR(status.st_mode)) return "it is a folder";
  if (!S_ISREG(status.st_mode)) return "it is a device, a pipe or a socket, not a regular file";
  return "";
}

int create_new_file(const std::string& path) {
  // O_EXCL never follows or reuses an existing entry; mode 0666 lets the
  // umask decide the final permissions, as for any file the user creates.
  return open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
}

bool flush_to_disk(int descriptor) {
  return fsync(descriptor) == 0;
}

std::string why_replace_failed(const std::string& from, const std::string& to) {
  if (std::rename(from.c_str(), to.c_str()) == 0) return "";
  return std::strerror(errno);
}

// A second name for the file cannot be given over an existing entry, and a
// link as the new name is an entry like any other: never followed. A file
// system without links (FAT) gets the name claimed by an empty file first
// and then replaced, the one moment an empty file bears it.
NewNameAttempt move_to_new_name(const std::string& from, const std::string& to) {
  if (link(from.c_str(), to.c_str()) == 0) {
    unlink(from.c_str());
    return {};
  }
  if (errno == EEXIST) return {true, ""};
  if (errno != EPERM && errno != EOPNOTSUPP) return {false, std::strerror(errno)};
  const int claim = create_new_file(to);
  if (claim < 0) return {errno == EEXIST, errno == EEXIST ? "" : std::strerror(errno)};
  close(claim);
  const std::string problem = why_replace_failed(from, to);
  if (!problem.empty()) unlink(to.c_str());
  return {false, problem};
}

void remove_file(const std::string& path) {
  unlink(path.c_str());
}

int process_id() {
  return static_cast<int>(getpid());
}

}  // namespace vp::file_system
