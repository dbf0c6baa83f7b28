#pragma once

#include <cstdint>

namespace vp {

// A 64-bit-significand real taken apart: value = (-1)^negative x significand
// x 2^(exponent - 63). A normal number has the significand's top bit set;
// zero is significand 0 (the exponent then means nothing, the sign is kept).
struct ExtendedParts {
  bool negative = false;
  std::int32_t exponent = 0;
  std::uint64_t significand = 0;

  friend bool operator==(const ExtendedParts&, const ExtendedParts&) = default;
};

}  // namespace vp
