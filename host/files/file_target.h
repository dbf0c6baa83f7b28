#pragma once

#include <string>

namespace vp {

// Where a file goes once it is finished: a name chosen for it, which it
// replaces; or the first free name of the program's own numbered series in
// a folder ("vibrated-pendulum-001.png", "-002" and on), taken only at that
// moment, so that no empty or unfinished file ever bears one of them.
class FileTarget {
 public:
  // A chosen name: most targets are, so a name converts.
  FileTarget(std::string path);  // NOLINT(google-explicit-constructor)
  FileTarget(const char* path);  // NOLINT(google-explicit-constructor)
  // The series with this extension, in folder ("" for the current one).
  static FileTarget numbered(const std::string& extension, const std::string& folder = "");

  bool is_numbered() const { return numbered_; }
  // The chosen name; for a series, its pattern ("vibrated-pendulum-NNN.gif"),
  // which messages show and whose folder the file is written in.
  const std::string& path() const { return path_; }
  // A series' names, from 1 to last_number.
  std::string numbered_name(int number) const;
  static constexpr int last_number = 9999;

 private:
  FileTarget(std::string folder, std::string extension, bool numbered);

  std::string path_;
  std::string folder_;
  std::string extension_;
  bool numbered_ = false;
};

}  // namespace vp
