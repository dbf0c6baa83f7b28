/*
 * Lets tests compare the code that a thrown RunError carries, and doubles bit for bit, so that 0.0
 * and -0.0 differ.
 */
#pragma once

#include <cstdint>
#include <optional>

#include "base/run_error.h"
#include "real/bit_copy.h"

namespace vp::testing {

template <class Action>
std::optional<ErrorCode> error_of(Action action) {
  try {
    action();
  } catch (const RunError& error) {
    return error.code();
  }
  return std::nullopt;
}

inline std::uint64_t bits_of(double value) {
  return bit_copy<std::uint64_t>(value);
}

}  // namespace vp::testing
