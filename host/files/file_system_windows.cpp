#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <windows.h>

#include <cerrno>
#include <cstring>

#include "host/core/message_text.h"
#include "host/files/file_system.h"
#include "host/files/windows_file_names.h"

namespace vp::file_system {

namespace {

// Windows' own calls take UTF-16; the program's names are UTF-8.
std::wstring wide(const std::string& text) {
  const int length =
      MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
  std::wstring result(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(),
                      length);
  return result;
}

std::string system_message(DWORD error) {
  char* text = nullptr;
  const DWORD length = FormatMessageA(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
      nullptr, error, 0, reinterpret_cast<char*>(&text), 0, nullptr);
  std::string message = length > 0 ? std::string(text, length) : "error " + std::to_string(error);
  LocalFree(text);
  while (!message.empty() && (message.back() == '\n' || message.back() == '\r' ||
                              message.back() == '.' || message.back() == ' ')) {
    message.pop_back();
  }
  return message;
}

bool is_missing(DWORD error) {
  return error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND;
}

}  // namespace

std::string why_name_is_refused(const std::string& path) {
  return why_windows_refuses(path);
}

// Windows has no write permission on a folder to look at beforehand (its
// read-only attribute means nothing there): a folder that refuses the file
// refuses it when the file is created.
std::string why_folder_is_unwritable(const std::string& folder) {
  const DWORD attributes = GetFileAttributesW(wide(folder).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (GetLastError() == ERROR_FILENAME_EXCED_RANGE) return "the path is too long";
    return "there is no folder " + shown(folder);
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) == 0) return "there is no folder " + shown(folder);
  return "";
}

// A reparse point is a symbolic link or a junction: refused as a link is on
// POSIX, since replacing it would replace the link and following it would
// write wherever it points.
std::string why_entry_is_not_replaceable(const std::string& path) {
  const DWORD attributes = GetFileAttributesW(wide(path).c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    const DWORD error = GetLastError();
    if (is_missing(error)) return "";
    if (error == ERROR_FILENAME_EXCED_RANGE) return "the name is too long";
    return system_message(error);
  }
  if ((attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0) {
    return "it is a symbolic link or a junction (name the file it points to)";
  }
  if ((attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return "it is a folder";
  if ((attributes & FILE_ATTRIBUTE_DEVICE) != 0) return "it is a device, not a regular file";
  return "";
}

// Without O_BINARY every "\n" written becomes "\r\n", even through a stream
// opened "wb" on the descriptor.
int create_new_file(const std::string& path) {
  return _wopen(wide(path).c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOINHERIT | O_BINARY,
                _S_IREAD | _S_IWRITE);
}

bool flush_to_disk(int descriptor) {
  return _commit(descriptor) == 0;
}

// rename() refuses a target that exists.
std::string why_replace_failed(const std::string& from, const std::string& to) {
  if (MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
    return "";
  }
  return system_message(GetLastError());
}

// Without MOVEFILE_REPLACE_EXISTING the move refuses a name that is taken.
NewNameAttempt move_to_new_name(const std::string& from, const std::string& to) {
  if (MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_WRITE_THROUGH)) return {};
  const DWORD error = GetLastError();
  if (error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS) return {true, ""};
  return {false, system_message(error)};
}

void remove_file(const std::string& path) {
  DeleteFileW(wide(path).c_str());
}

int process_id() {
  return _getpid();
}

}  // namespace vp::file_system
