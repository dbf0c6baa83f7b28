/*
 * Claims a free numbered name by creating the file, then lets the caller's function fill it, and
 * removes it if that throws FileWriteError.
 */
#include "host/window/numbered_file.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/core/user_message.h"
#include "host/files/atomic_file.h"
#include "host/files/file_system.h"

namespace vp {

namespace {

// Empty, with errno saying why, when every number is taken or the folder
// cannot be written.
std::string reserve_numbered_name(const char* extension) {
  for (int number = 1; number <= 9999; ++number) {
    char name[40];
    // Pads to three digits, so 7 gives 007 and 1000 stays 1000; with four digits the buffer has
    // room for a 16-character extension.
    std::snprintf(name, sizeof name, "vibrated-pendulum-%03d.%s", number, extension);
    const int fd = file_system::create_new_file(name);
    if (fd >= 0) {
      ::close(fd);
      return name;
    }
    // Only a taken name is worth trying the next number; another error ends the search with errno
    // left for the message.
    if (errno != EEXIST) break;
  }
  return {};
}

}  // namespace

bool into_new_numbered_file(const char* extension, const char* what,
                            const std::function<void(const std::string& name)>& write) {
  const std::string name = reserve_numbered_name(extension);
  if (name.empty()) {
    tell(std::string("no ") + what + ": cannot create a new file here (" + std::strerror(errno) +
         ")");
    return false;
  }
  try {
    write(name);
    return true;
  } catch (const FileWriteError& failure) {
    file_system::remove_file(name);
    tell(std::string("no ") + what + ": " + failure.message);
    return false;
  }
}

}  // namespace vp
