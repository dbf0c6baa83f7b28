#pragma once

#include <bit>
#include <cstdint>

#include "base/run_error.h"
#include "real/extended_parts.h"

// The whole powers that are formed exactly, in 64-bit integers, with no
// rounding at all: the program's own power, 2^2, is one of them. Inline, so
// that a call with a constant exponent decides its case as it is compiled.

namespace vp::detail {

// The format's range for a power, as the exponent of mantissa 2^exponent
// with the mantissa in [1/2, 1): a value below 2^16384, and of at least
// 2^-16382 to be kept (anything smaller stores as zero in a double anyway).
inline constexpr std::int64_t largest_power_exponent = 16384;
inline constexpr std::int64_t smallest_power_exponent = -16381;

// Whether a power of mantissa 2^exponent is kept: false below the range,
// where it is zero; beyond it, refused as an overflow.
inline bool kept_in_range(std::int64_t exponent) {
  if (exponent > largest_power_exponent) run_error(ErrorCode::overflow);
  return exponent >= smallest_power_exponent;
}

// n for an exponent that is a whole number from 1 to 127, 0 for any other.
inline std::uint64_t small_whole_number(ExtendedParts y) {
  if (y.negative || y.exponent < 0 || y.exponent > 6) return 0;
  const int fraction_bits = 63 - y.exponent;
  const std::uint64_t n = y.significand >> fraction_bits;
  return n << fraction_bits == y.significand ? n : 0;
}

// Whether the n-th power of a non-zero significand's odd part fits 64 bits:
// then it is formed exactly and is itself the result's significand.
inline bool whole_power_fits_64_bits(std::uint64_t significand, std::uint64_t n) {
  const auto odd_part_bits = static_cast<std::uint64_t>(64 - std::countr_zero(significand));
  return n * odd_part_bits <= 64;
}

// |base|^n for a power that fits 64 bits.
inline ExtendedParts exact_whole_power(ExtendedParts base, std::uint64_t n) {
  const int trailing_zeros = std::countr_zero(base.significand);
  const std::uint64_t odd = base.significand >> trailing_zeros;
  std::uint64_t whole = odd;
  for (std::uint64_t k = 1; k < n; ++k) whole *= odd;
  // |base| = odd 2^(exponent - 63 + trailing_zeros), and whole is
  // (whole << leading_zeros) 2^(leading_zeros - 64).
  // With n at most 64 and the base in the format's range, |exponent| stays
  // far below 2^31.
  const int leading_zeros = std::countl_zero(whole);
  const int exponent =
      static_cast<int>(n) * (base.exponent - 63 + trailing_zeros) + 64 - leading_zeros;
  const bool negative = base.negative && (n & 1) != 0;
  if (!kept_in_range(exponent)) return {negative, 0, 0};
  return {negative, exponent - 1, whole << leading_zeros};
}

}  // namespace vp::detail
