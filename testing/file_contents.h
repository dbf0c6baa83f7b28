#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vp::testing {

// A file's bytes as they are on disk (no line-ending translation); empty for
// a file that cannot be read, which the test's comparison then shows.
inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

}  // namespace vp::testing
