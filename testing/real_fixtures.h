#pragma once

#include <cstdint>
#include <cstring>
#include <optional>

#include "base/run_error.h"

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
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits;
}

}  // namespace vp::testing
