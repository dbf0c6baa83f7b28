#pragma once

#include <string_view>

namespace vp {

// The run-time failures this program can raise. The number picks the message
// of the report; it is never shown itself.
enum class ErrorCode : int {
  illegal_function_call = 5,
  overflow = 6,
  out_of_memory = 7,
  subscript_out_of_range = 9,
  division_by_zero = 11,
};

// "Unprintable error" for a code with no text of its own.
std::string_view message_text(ErrorCode code);

}  // namespace vp
