/*
 * Finds the message for a failure code by searching a short table, since the codes have gaps. Each
 * text is a whole string literal, so its data() ends in a zero, as RunError::what() needs.
 */
#include "base/error_code.h"

#include <array>
#include <utility>

namespace vp {

std::string_view message_text(ErrorCode code) {
  static constexpr std::array<std::pair<ErrorCode, std::string_view>, 5> texts{{
      {ErrorCode::illegal_function_call, "Illegal function call"},
      {ErrorCode::overflow, "Overflow"},
      {ErrorCode::out_of_memory, "Out of memory"},
      {ErrorCode::subscript_out_of_range, "Subscript out of range"},
      {ErrorCode::division_by_zero, "Division by zero"},
  }};
  for (const auto& [known, text] : texts) {
    if (known == code) return text;
  }
  return "Unprintable error";
}

}  // namespace vp
