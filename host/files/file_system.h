#pragma once

#include <string>

// The operating system's side of writing a file whole: the few calls that
// differ between POSIX and Windows, each platform's in a source file of its
// own (file_system_posix.cpp, file_system_windows.cpp). Names are UTF-8.
// Each why_* answers "" when all is well, else the reason for a message.
namespace vp::file_system {

// Why a name is refused before anything is looked up: on Windows, the names
// it reserves or reads otherwise (see windows_file_names.h); nothing on POSIX.
std::string why_name_is_refused(const std::string& path);

// Why files cannot be created in folder.
std::string why_folder_is_unwritable(const std::string& folder);

// Why whatever is at path cannot be replaced by a regular file: a folder, a
// device, a link (never followed or replaced). A missing entry is fine.
std::string why_entry_is_not_replaceable(const std::string& path);

// A new file, never an existing entry; its bytes written as given (no line
// end translation) and its descriptor not inherited by programs the process
// starts. -1 with errno set when it cannot be created.
int create_new_file(const std::string& path);

// Waits until what was written through descriptor is on the disk; false
// with errno set when it cannot be.
bool flush_to_disk(int descriptor);

// Puts from in place of to, whether or not to exists, in one step that a
// reader never sees half done.
std::string why_replace_failed(const std::string& from, const std::string& to);

// Gives from the name to in one step, but only while no entry has that name:
// never over another file, however many programs try for the name at once.
struct NewNameAttempt {
  bool taken = false;   // an entry has the name already
  std::string problem;  // why it failed otherwise; "" when done
};
NewNameAttempt move_to_new_name(const std::string& from, const std::string& to);

void remove_file(const std::string& path);

// Marks the temporary files of this process.
int process_id();

}  // namespace vp::file_system
