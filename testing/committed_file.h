#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "testing/file_contents.h"

namespace vp::testing {

// A file that the README or docs/ shows is made by a test, so that it cannot
// drift from the program: the test's bytes must be the committed file's.
// With VP_UPDATE_DOCS=1 in the environment they are written over it first.
inline void expect_committed(const std::string& made, const std::filesystem::path& committed) {
  if (std::getenv("VP_UPDATE_DOCS") != nullptr) {
    std::ofstream(committed, std::ios::binary) << made;
  }
  EXPECT_TRUE(made == read_file(committed))
      << committed << " is not what the program makes; run this test with VP_UPDATE_DOCS=1";
}

}  // namespace vp::testing
