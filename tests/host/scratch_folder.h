/*
 * Ties a uniquely named folder under the system's temporary directory to an object's lifetime, so
 * that tests can run side by side without sharing files.
 */
#pragma once

#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vp {

// A fresh folder for a test's files, removed with everything in it afterwards.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vp-test-XXXXXX").string();
    // mkdtemp creates the folder and writes its name over the six X's, so it needs a writable
    // buffer.
    path_ = mkdtemp(pattern.data());
  }
  ~ScratchFolder() { std::filesystem::remove_all(path_); }
  // A copy's destructor would remove the folder while the first object still uses it.
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(path_)) {
      names.push_back(entry.path().filename().string());
    }
    return names;
  }

 private:
  std::filesystem::path path_;
};

}  // namespace vp
