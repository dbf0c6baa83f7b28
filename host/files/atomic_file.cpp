#include "host/files/atomic_file.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <filesystem>

#include "host/core/message_text.h"
#include "host/files/file_system.h"

namespace vp {

namespace {

// Beside the target, so that the rename stays within one file system; hidden
// and marked with the process id, so that a left-over from a killed run is
// recognisable and never taken for a result. Short whatever the target's
// name, which may itself be as long as a name can be.
std::string temporary_name(const std::string& target, int attempt) {
  const std::string name = ".vibrated-pendulum." + std::to_string(file_system::process_id()) + "." +
                           std::to_string(attempt) + ".tmp";
  return (std::filesystem::path(target).parent_path() / name).string();
}

std::string folder_of(const std::string& target) {
  const std::filesystem::path parent = std::filesystem::path(target).parent_path();
  return parent.empty() ? "." : parent.string();
}

}  // namespace

std::string why_target_is_unwritable(const std::string& target) {
  if (target.empty()) return "there is no file name";
  if (has_control_character(target)) return "a file name may not hold control characters";
  if (target.size() >= PATH_MAX) {
    return "the path is too long (" + std::to_string(target.size()) + " bytes, at most " +
           std::to_string(PATH_MAX - 1) + ")";
  }
  const std::string name_problem = file_system::why_name_is_refused(target);
  if (!name_problem.empty()) return name_problem;
  const std::string folder_problem = file_system::why_folder_is_unwritable(folder_of(target));
  if (!folder_problem.empty()) return folder_problem;
  return file_system::why_entry_is_not_replaceable(target);
}

AtomicFile::AtomicFile(FileTarget target) : target_(std::move(target)) {
  // A series' names are all free or taken at commit: only its folder matters now.
  const std::string problem = target_.is_numbered()
                                  ? file_system::why_folder_is_unwritable(folder_of(target_.path()))
                                  : why_target_is_unwritable(target_.path());
  if (!problem.empty()) fail(problem);
  int descriptor = -1;
  for (int attempt = 0; descriptor < 0; ++attempt) {
    temporary_ = temporary_name(target_.path(), attempt);
    descriptor = file_system::create_new_file(temporary_);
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
  if (!temporary_.empty()) file_system::remove_file(temporary_);
}

void AtomicFile::commit() {
  if (std::fflush(stream_) != 0) fail_with_errno("writing");
  // Without the sync a crash soon after the rename could leave an empty file
  // under the target's name.
  if (!file_system::flush_to_disk(fileno(stream_))) fail_with_errno("writing");
  std::FILE* stream = stream_;
  stream_ = nullptr;
  if (std::fclose(stream) != 0) fail_with_errno("writing");
  const std::string naming_problem = why_naming_failed();
  if (!naming_problem.empty()) fail("renaming the temporary file: " + naming_problem);
  temporary_.clear();
}

std::string AtomicFile::why_naming_failed() {
  if (target_.is_numbered()) return why_numbering_failed();
  const std::string problem = file_system::why_replace_failed(temporary_, target_.path());
  if (problem.empty()) name_ = target_.path();
  return problem;
}

// Another program may take any free number between our look and our move,
// and the move never replaces: a number found taken sends us on to the next.
std::string AtomicFile::why_numbering_failed() {
  for (int number = 1; number <= FileTarget::last_number; ++number) {
    const std::string name = target_.numbered_name(number);
    const file_system::NewNameAttempt attempt = file_system::move_to_new_name(temporary_, name);
    if (attempt.taken) continue;
    if (attempt.problem.empty()) name_ = name;
    return attempt.problem;
  }
  return "every name up to " + shown(target_.numbered_name(FileTarget::last_number)) + " is taken";
}

void AtomicFile::fail(const std::string& reason) const {
  throw FileWriteError{"cannot write " + shown(target_.path()) + ": " + reason};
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
