#include "real/soft_extended.h"

#include <bit>
#include <cstring>

namespace vp {

namespace {

__extension__ typedef unsigned __int128 Wide;  // not ISO C++, but GCC and Clang have it

// The nearest whole number to bits / 2^shift, ties to even, for bits below
// 2^127 (so that any shift past 127 leaves less than one half). The
// conversions to a subnormal double and to a whole number round this way.
Wide round_shifted_right(Wide bits, int shift) {
  if (shift <= 0) return bits;
  if (shift > 127) return 0;
  const Wide kept = bits >> shift;
  const Wide dropped = bits & ((Wide{1} << shift) - 1);
  const Wide half = Wide{1} << (shift - 1);
  const bool round_up = dropped > half || (dropped == half && (kept & 1) != 0);
  return kept + (round_up ? 1 : 0);
}

double double_from_bits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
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
  const Wide dividend = Wide{a.parts_.significand} << (smaller ? 64 : 63);
  std::uint64_t quotient = static_cast<std::uint64_t>(dividend / divisor);
  const std::uint64_t remainder = static_cast<std::uint64_t>(dividend - Wide{quotient} * divisor);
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
  // since the unit stays 2^-1074. A carry from rounding sets the exponent
  // field's last bit: the smallest normal, as it should.
  const int shift = 11 + (-1022 - parts.exponent);
  return double_from_bits(
      sign | static_cast<std::uint64_t>(round_shifted_right(parts.significand, shift)));
}

SoftExtended integer_toward_zero(SoftExtended x) {
  ExtendedParts parts = parts_of(x);
  if (parts.significand == 0 || parts.exponent >= 63) return x;
  if (parts.exponent < 0) return SoftExtended::from_parts({parts.negative, 0, 0});
  const int fraction_bits = 63 - parts.exponent;
  parts.significand &= ~((std::uint64_t{1} << fraction_bits) - 1);
  return SoftExtended::from_parts(parts);
}

SoftExtended nearest_integer(SoftExtended x) {
  const ExtendedParts parts = parts_of(x);
  if (parts.significand == 0 || parts.exponent >= 63) return x;
  const auto whole =
      static_cast<std::uint64_t>(round_shifted_right(parts.significand, 63 - parts.exponent));
  return SoftExtended::from_parts({parts.negative, 63, whole});
}

std::int64_t to_int64(SoftExtended whole) {
  const ExtendedParts parts = parts_of(whole);
  if (parts.significand == 0 || parts.exponent < 0) return 0;
  const auto units = static_cast<std::int64_t>(parts.significand >> (63 - parts.exponent));
  return parts.negative ? -units : units;
}

}  // namespace vp
