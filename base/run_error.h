#pragma once

#include <exception>

#include "base/error_code.h"

namespace vp {

// What run_error throws. Only the session catches it: it writes the report
// (the failing step's location comes from the last check point, which stands
// before every step) and ends the run.
class RunError : public std::exception {
 public:
  explicit RunError(ErrorCode code) : code_(code) {}
  ErrorCode code() const { return code_; }
  const char* what() const noexcept override;

 private:
  ErrorCode code_;
};

[[noreturn]] void run_error(ErrorCode code);

}  // namespace vp
