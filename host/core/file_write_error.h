#pragma once

#include <string>

namespace vp {

// A file that could not be written; the message names the file and why.
struct FileWriteError {
  std::string message;
};

}  // namespace vp
