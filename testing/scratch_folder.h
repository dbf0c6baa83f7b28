#pragma once

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

#include "testing/file_contents.h"

namespace vp {

// A fresh folder for a test's (or a fuzz run's) files, removed with
// everything in it afterwards.
class ScratchFolder {
 public:
  // A random name, created only if it is new (as mkdtemp does, which
  // Windows lacks).
  explicit ScratchFolder(const std::string& prefix = "vp-test") {
    std::random_device random;
    for (int attempt = 0; attempt < 100; ++attempt) {
      const std::filesystem::path candidate =
          std::filesystem::temp_directory_path() / (prefix + "-" + std::to_string(random()));
      std::error_code error;
      if (std::filesystem::create_directory(candidate, error)) {
        path_ = candidate;
        return;
      }
    }
    throw std::runtime_error("no temporary folder");
  }
  ~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }
  std::vector<std::string> entries() const { return testing::file_names_in(path_); }

 private:
  std::filesystem::path path_;
};

}  // namespace vp
