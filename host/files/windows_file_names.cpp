/*
 * Checks a path part by part, after setting aside a leading drive, and answers with the first
 * problem found. Each part is tested for a device name, a stream colon, refused characters and a
 * trailing dot or space, in that order. Only the text is examined, never the disk.
 */
#include "host/files/windows_file_names.h"

#include <array>
#include <cctype>

#include "host/core/message_text.h"

namespace vp {

namespace {

constexpr std::string_view separators = "/\\";
constexpr std::string_view refused_characters = "<>:\"|?*";

char upper(char c) {
  // toupper needs a value that fits an unsigned char, and a byte of a UTF-8 name may be negative
  // as a plain char.
  return static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
}

bool same_letters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (upper(a[i]) != upper(b[i])) return false;
  }
  return true;
}

// The name before its first dot, as Windows compares it with the devices:
// spaces before the dot do not count.
std::string_view device_part(std::string_view part) {
  // Without a dot, find gives npos and substr keeps the whole part; "NUL .txt" comes out as "NUL".
  std::string_view stem = part.substr(0, part.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  return stem;
}

bool is_reserved_device(std::string_view part) {
  static constexpr std::array<std::string_view, 6> plain = {"CON", "PRN",    "AUX",
                                                            "NUL", "CONIN$", "CONOUT$"};
  const std::string_view stem = device_part(part);
  for (std::string_view device : plain) {
    if (same_letters(stem, device)) return true;
  }
  // The length test comes first so that stem[3] exists: COM1 is caught, COM0 and COM10 pass.
  return stem.size() == 4 &&
         (same_letters(stem.substr(0, 3), "COM") || same_letters(stem.substr(0, 3), "LPT")) &&
         stem[3] >= '1' && stem[3] <= '9';
}

std::string why_part_is_refused(std::string_view part, bool is_last) {
  // A leading or doubled separator gives an empty part, on which back() below would be undefined;
  // "." and ".." would fail the trailing dot test.
  if (part.empty() || part == "." || part == "..") return "";
  if (is_reserved_device(part)) {
    return shown(part) +
           " is a device on Windows (CON, PRN, AUX, NUL, COM1 to COM9, LPT1 to LPT9, with any "
           "extension)";
  }
  const std::size_t colon = part.find(':');
  // A colon that opens the part, or stands in a folder's name, falls to the refused characters
  // below.
  if (is_last && colon != std::string_view::npos && colon > 0) {
    return "on Windows a \":\" after a file name writes a hidden stream of that file";
  }
  if (part.find_first_of(refused_characters) != std::string_view::npos) {
    return "a Windows file name may not hold < > : \" | ? *";
  }
  if (part.back() == '.' || part.back() == ' ') {
    return "Windows drops a dot or a space at the end of a name (" + shown(part) + ")";
  }
  return "";
}

}  // namespace

std::string why_windows_refuses(std::string_view path) {
  // "C:\x.png", and "C:x.png", which is x.png in the current folder of drive C.
  const bool has_drive =
      path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0]));
  if (has_drive) path.remove_prefix(2);
  while (!path.empty()) {
    const std::size_t end = path.find_first_of(separators);
    const std::string_view part = path.substr(0, end);
    const bool is_last = end == std::string_view::npos;
    std::string problem = why_part_is_refused(part, is_last);
    if (!problem.empty()) return problem;
    if (is_last) break;
    // After a closing separator, as in "out/", path is now empty and the loop ends with no part
    // marked last.
    path.remove_prefix(end + 1);
  }
  return "";
}

}  // namespace vp
