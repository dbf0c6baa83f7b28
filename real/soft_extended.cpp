#include "real/soft_extended.h"

#include <bit>

namespace vp {

namespace {

double double_from_bits(std::uint64_t bits) {
  return bit_copy<double>(bits);
}

}  // namespace

SoftExtended::Aligned SoftExtended::aligned_far(std::uint64_t significand, std::uint64_t distance) {
  if (distance >= 128) return {0, 1};
  const auto past_rest = static_cast<int>(distance - 64);
  const bool inexact = (significand & ((std::uint64_t{1} << past_rest) - 1)) != 0;
  return {0, (significand >> past_rest) | inexact};
}

// x + 0 is x, and of two zeros only -0 + -0 is negative.
SoftExtended SoftExtended::sum_with_zero(SoftExtended a, SoftExtended b) {
  if (b.is_zero()) {
    if (a.is_zero()) a.parts_.negative = a.parts_.negative && b.parts_.negative;
    return a;
  }
  return b;
}

// The whole part cancelled out: what is left is the rest alone, exactly
// (an exact cancellation is +0 when rounding to nearest).
SoftExtended SoftExtended::difference_below_64_bits(bool negative, std::int32_t exponent,
                                                    std::uint64_t rest) {
  if (rest == 0) return SoftExtended(ExtendedParts{false, 0, 0});
  const int shift = std::countl_zero(rest);
  return SoftExtended(ExtendedParts{negative, exponent - 64 - shift, rest << shift});
}

SoftExtended SoftExtended::quotient(SoftExtended a, SoftExtended b) {
  const bool negative = a.parts_.negative != b.parts_.negative;
  if (a.is_zero()) return SoftExtended(ExtendedParts{negative, 0, 0});
  // The dividend is placed so that the quotient has exactly 64 bits: one
  // place further when its significand is the smaller.
  const std::uint64_t divisor = b.parts_.significand;
  const bool smaller = a.parts_.significand < divisor;
  const Uint128 dividend = Uint128{a.parts_.significand} << (smaller ? 64 : 63);
  std::uint64_t quotient = static_cast<std::uint64_t>(dividend / divisor);
  const std::uint64_t remainder =
      static_cast<std::uint64_t>(dividend - wide_product(quotient, divisor));
  std::int32_t exponent = a.parts_.exponent - b.parts_.exponent - (smaller ? 1 : 0);
  // The rest is remainder / divisor of a unit: more than a half rounds up,
  // exactly a half goes to the even neighbour.
  const std::uint64_t to_next = divisor - remainder;
  if (remainder > to_next || (remainder == to_next && (quotient & 1) != 0)) {
    if (++quotient == 0) {
      quotient = std::uint64_t{1} << 63;
      ++exponent;
    }
  }
  return SoftExtended(ExtendedParts{negative, exponent, quotient});
}

double SoftExtended::narrowed_outside_normal_range(ExtendedParts parts) {
  const std::uint64_t sign = std::uint64_t{parts.negative} << 63;
  if (parts.significand == 0) return double_from_bits(sign);
  if (parts.exponent > 1023) return double_from_bits(sign | 0x7FF0000000000000);
  // Subnormal: 53 bits kept at 2^-1022, one fewer for each binade below,
  // since the unit stays 2^-1074; past 64 fewer, less than half the unit is
  // left. A carry from rounding sets the exponent field's last bit: the
  // smallest normal, as it should.
  const int shift = 11 + (-1022 - parts.exponent);
  if (shift > 64) return double_from_bits(sign);
  return double_from_bits(sign | soft_rounding::shifted_right_rounded(parts.significand, shift));
}

}  // namespace vp
