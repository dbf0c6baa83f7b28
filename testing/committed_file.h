#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vp::testing {

// A file that the README or docs/ shows is made by a test, so that it cannot
// drift from the program: the test's bytes must be the committed file's.
// With VP_UPDATE_DOCS=1 in the environment they are written over it first.
inline void expect_committed(const std::string& made, const std::filesystem::path& committed) {
  if (std::getenv("VP_UPDATE_DOCS") != nullptr) {
    std::ofstream(committed, std::ios::binary) << made;
  }
  std::ifstream in(committed, std::ios::binary);
  const std::string kept{std::istreambuf_iterator<char>(in), {}};
  EXPECT_TRUE(made == kept)
      << committed << " is not what the program makes; run this test with VP_UPDATE_DOCS=1";
}

}  // namespace vp::testing
