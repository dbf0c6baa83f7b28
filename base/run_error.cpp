/*
 * Throws a failure code as an exception and supplies its message text.
 */
#include "base/run_error.h"

namespace vp {

const char* RunError::what() const noexcept {
  return message_text(code_).data();
}

void run_error(ErrorCode code) {
  throw RunError(code);
}

}  // namespace vp
