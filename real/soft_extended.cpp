#include "real/soft_extended.h"

#include <bit>
#include <compare>
#include <cstring>
#include <utility>

namespace vp {

namespace {

__extension__ typedef unsigned __int128 Wide;  // not ISO C++, but GCC and Clang have it

constexpr int significand_bits = 64;

// The nearest whole number to bits / 2^shift, ties to even, for bits below
// 2^127 (so that any shift past 127 leaves less than one half). Every
// rounding of the type is this one: the operations and conversions only
// differ in where the cut falls.
Wide round_shifted_right(Wide bits, int shift) {
  if (shift <= 0) return bits;
  if (shift > 127) return 0;
  const Wide kept = bits >> shift;
  const Wide dropped = bits & ((Wide{1} << shift) - 1);
  const Wide half = Wide{1} << (shift - 1);
  const bool round_up = dropped > half || (dropped == half && (kept & 1) != 0);
  return kept + (round_up ? 1 : 0);
}

// A value given as wide / 2^(126 - exponent_of_bit_126): wide's leading bit
// may be anywhere; the result is it rounded to a 64-bit significand.
ExtendedParts rounded_to_64_bits(bool negative, std::int32_t exponent_of_bit_126, Wide wide) {
  if (wide == 0) return {negative, 0, 0};
  const auto high = static_cast<std::uint64_t>(wide >> 64);
  const int leading = high != 0 ? 127 - std::countl_zero(high)
                                : 63 - std::countl_zero(static_cast<std::uint64_t>(wide));
  const int shift = leading - (significand_bits - 1);
  std::int32_t exponent = exponent_of_bit_126 + (leading - 126);
  Wide significand = shift > 0 ? round_shifted_right(wide, shift) : wide << -shift;
  if (significand >> significand_bits != 0) {  // rounded up to the next power of two
    significand >>= 1;
    ++exponent;
  }
  return {negative, exponent, static_cast<std::uint64_t>(significand)};
}

// Shifted right by distance places, what falls out kept as a last bit, so
// that a rounding later still sees that the value was not exact.
Wide shifted_right_sticky(Wide bits, std::int64_t distance) {
  if (distance == 0) return bits;
  if (distance >= 128) return bits != 0 ? 1 : 0;
  const bool inexact = (bits & ((Wide{1} << distance) - 1)) != 0;
  return (bits >> distance) | (inexact ? 1 : 0);
}

double double_from_bits(std::uint64_t bits) {
  double value;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

SoftExtended::operator double() const {
  const std::uint64_t sign = std::uint64_t{parts_.negative} << 63;
  if (parts_.significand == 0) return double_from_bits(sign);
  if (parts_.exponent > 1023) return double_from_bits(sign | 0x7FF0000000000000);
  // 53 bits kept for a normal double; in the subnormal range one fewer for
  // each binade below 2^-1022, since the unit stays 2^-1074.
  const int below_normal = parts_.exponent < -1022 ? -1022 - parts_.exponent : 0;
  const int shift = 11 + below_normal;
  const auto kept = static_cast<std::uint64_t>(round_shifted_right(parts_.significand, shift));
  // The hidden bit lands in the exponent field; a carry from rounding moves
  // it up by one binade, to the smallest normal or to infinity, as it should.
  const std::uint64_t biased_base =
      below_normal > 0 ? 0 : static_cast<std::uint64_t>(parts_.exponent + 1022) << 52;
  return double_from_bits(sign | (biased_base + kept));
}

SoftExtended operator+(SoftExtended a, SoftExtended b) {
  if (b.parts_.significand == 0) {
    // x + 0 is x, and of two zeros only -0 + -0 is negative.
    if (a.parts_.significand == 0) a.parts_.negative = a.parts_.negative && b.parts_.negative;
    return a;
  }
  if (a.parts_.significand == 0) return b;
  if (magnitude_order(a, b) == std::weak_ordering::less) std::swap(a, b);
  // Both significands placed with bit 126 worth 2^a.exponent: 63 bits below
  // the larger one's last, so an alignment up to 63 places is exact, and one
  // past it keeps what it shifted out as a sticky last bit, far below where
  // the result is rounded even after a cancellation of one place.
  const Wide larger = Wide{a.parts_.significand} << 63;
  const Wide smaller = shifted_right_sticky(Wide{b.parts_.significand} << 63,
                                            std::int64_t{a.parts_.exponent} - b.parts_.exponent);
  const bool same_signs = a.parts_.negative == b.parts_.negative;
  const Wide sum = same_signs ? larger + smaller : larger - smaller;
  // An exact cancellation is +0 when rounding to nearest.
  if (sum == 0) return SoftExtended(ExtendedParts{false, 0, 0});
  return SoftExtended(rounded_to_64_bits(a.parts_.negative, a.parts_.exponent, sum));
}

SoftExtended operator*(SoftExtended a, SoftExtended b) {
  const bool negative = a.parts_.negative != b.parts_.negative;
  if (a.parts_.significand == 0 || b.parts_.significand == 0) {
    return SoftExtended(ExtendedParts{negative, 0, 0});
  }
  // The 128-bit product is exact; bit 126 is worth 2^(a.exponent + b.exponent).
  const Wide product = Wide{a.parts_.significand} * b.parts_.significand;
  return SoftExtended(rounded_to_64_bits(negative, a.parts_.exponent + b.parts_.exponent, product));
}

SoftExtended operator/(SoftExtended a, SoftExtended b) {
  const bool negative = a.parts_.negative != b.parts_.negative;
  if (a.parts_.significand == 0) return SoftExtended(ExtendedParts{negative, 0, 0});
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
