#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <utility>

#include "real/bit_copy.h"
#include "real/extended_parts.h"
#include "real/uint128.h"

namespace vp {

namespace soft_rounding {

// Every rounding of the software type: a whole number kept, with the bits
// cut off below it as a 64-bit fraction of a unit, goes up when that
// fraction is more than a half, or exactly a half and the number odd (ties
// to even); that is, when it exceeds a half less the last bit.
constexpr bool rounds_up(std::uint64_t kept, std::uint64_t rest) {
  return rest > (std::uint64_t{1} << 63) - (kept & 1);
}

// bits / 2^shift to the nearest whole number, for shift 1 to 64.
constexpr std::uint64_t shifted_right_rounded(std::uint64_t bits, int shift) {
  // Two shifts for the kept part, since one of 64 places is undefined.
  const std::uint64_t kept = (bits >> 1) >> (shift - 1);
  return kept + rounds_up(kept, bits << (64 - shift));
}

}  // namespace soft_rounding

// The x87 extended format done in integers, for where long double is
// something else: +, -, *, / rounded to nearest, ties to even, at 64 bits,
// exactly as the x87 unit rounds them. Finite values only: the program's
// operands are doubles and the results of a few operations on them, far
// from the format's own limits (2^+-16382), so it never needs the format's
// infinities, NaNs or denormals. A division by zero is refused before it is
// done (checked_divide), so it is never asked for either.
//
// The program spends a good part of each frame in these operations, nearly
// all of them on two normal numbers a few binades apart. That case is
// written here, to be inlined, on 64-bit words; zeros, far-apart addends and
// divisors other than powers of two go out of line.
class SoftExtended {
 public:
  SoftExtended() = default;
  SoftExtended(double value);  // NOLINT: as implicit as the native type's widening
  SoftExtended(int value);     // NOLINT

  // Exact; a significand without its top bit set is normalised first.
  static SoftExtended from_parts(ExtendedParts parts);
  friend ExtendedParts parts_of(SoftExtended x) { return x.parts_; }

  // Rounded to nearest, ties to even; beyond the double range an infinity,
  // below it a subnormal or zero, as the native conversion does.
  explicit operator double() const;

  friend SoftExtended operator-(SoftExtended x) {
    x.parts_.negative = !x.parts_.negative;
    return x;
  }
  friend SoftExtended operator+(SoftExtended a, SoftExtended b);
  [[gnu::always_inline]] friend SoftExtended operator-(SoftExtended a, SoftExtended b) {
    return a + -b;
  }
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);  // b non-zero

  // Zeros of either sign are equal.
  friend bool operator==(SoftExtended a, SoftExtended b) {
    return a.parts_ == b.parts_ || (a.is_zero() && b.is_zero());
  }
  friend std::weak_ordering operator<=>(SoftExtended a, SoftExtended b) {
    if (a.parts_.negative != b.parts_.negative) {
      if (a.is_zero() && b.is_zero()) return std::weak_ordering::equivalent;
      return a.parts_.negative ? std::weak_ordering::less : std::weak_ordering::greater;
    }
    const std::weak_ordering magnitudes = magnitude_order(a, b);
    return a.parts_.negative ? 0 <=> magnitudes : magnitudes;
  }
  // |a| against |b|.
  friend std::weak_ordering magnitude_order(SoftExtended a, SoftExtended b) {
    if (a.is_zero() || b.is_zero()) return !a.is_zero() <=> !b.is_zero();
    if (a.parts_.exponent != b.parts_.exponent) return a.parts_.exponent <=> b.parts_.exponent;
    return a.parts_.significand <=> b.parts_.significand;
  }

  // The primitives the store rules and the elementary functions are
  // written in, named as for the native type.
  friend SoftExtended magnitude(SoftExtended x) {
    x.parts_.negative = false;
    return x;
  }
  // x times 2^n, exact.
  friend SoftExtended scaled(SoftExtended x, int n) {
    if (!x.is_zero()) x.parts_.exponent += n;
    return x;
  }

 private:
  explicit SoftExtended(ExtendedParts normalised) : parts_(normalised) {}
  bool is_zero() const { return parts_.significand == 0; }

  // The exact value significand + rest / 2^64 units of 2^(exponent - 63),
  // rounded to a 64-bit significand; significand has its top bit set.
  static SoftExtended rounded(bool negative, std::int32_t exponent, std::uint64_t significand,
                              std::uint64_t rest);

  // The smaller addend's significand placed distance binades below the
  // larger's, as a whole part and the 64 bits below it; past those a sticky
  // last bit, so that the rounding still sees that something was there.
  struct Aligned {
    std::uint64_t whole, rest;
  };
  static Aligned aligned(std::uint64_t significand, std::uint64_t distance);
  static Aligned aligned_far(std::uint64_t significand, std::uint64_t distance);

  static SoftExtended sum_with_zero(SoftExtended a, SoftExtended b);
  static SoftExtended difference_below_64_bits(bool negative, std::int32_t exponent,
                                               std::uint64_t rest);
  static SoftExtended third(SoftExtended a, SoftExtended b);
  static SoftExtended quotient(SoftExtended a, SoftExtended b);
  static double narrowed_outside_normal_range(ExtendedParts parts);

  ExtendedParts parts_;
};

// Defined here, not in the source file: they are most of what a frame's
// arithmetic costs, and inlined they cost a few instructions each.

inline SoftExtended SoftExtended::from_parts(ExtendedParts parts) {
  if (parts.significand == 0) return SoftExtended(ExtendedParts{parts.negative, 0, 0});
  const int shift = std::countl_zero(parts.significand);
  return SoftExtended(
      ExtendedParts{parts.negative, parts.exponent - shift, parts.significand << shift});
}

inline SoftExtended::SoftExtended(double value) {
  const auto bits = bit_copy<std::uint64_t>(value);
  const bool negative = (bits >> 63) != 0;
  const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
  if (biased == 0) [[unlikely]] {  // zero or subnormal: 2^-1074 units
    *this = from_parts({negative, -1074 + 63, bits & ((std::uint64_t{1} << 52) - 1)});
    return;
  }
  // The fraction's 52 bits below the hidden bit, made explicit at the top.
  parts_ = {negative, biased - 1023, (bits << 11) | (std::uint64_t{1} << 63)};
}

inline SoftExtended::SoftExtended(int value) {
  const bool negative = value < 0;
  const std::uint64_t magnitude_bits =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  *this = from_parts({negative, 63, magnitude_bits});
}

// Rounding up all ones gives the next power of two.
inline SoftExtended SoftExtended::rounded(bool negative, std::int32_t exponent,
                                          std::uint64_t significand, std::uint64_t rest) {
  significand += soft_rounding::rounds_up(significand, rest);
  const bool carried = significand == 0;
  return SoftExtended(
      ExtendedParts{negative, exponent + carried, significand | (std::uint64_t{carried} << 63)});
}

inline SoftExtended::Aligned SoftExtended::aligned(std::uint64_t significand,
                                                   std::uint64_t distance) {
  if (distance >= 64) [[unlikely]]
    return aligned_far(significand, distance);
  // Two shifts for the rest, since one of 64 places (distance 0) is undefined.
  return {significand >> distance, (significand << 1) << (63 - distance)};
}

// Below 64 binades apart the 128 bits of larger:0 and the aligned smaller
// hold both exactly; further apart the smaller only nudges the rounding,
// which its sticky bit does just as well (the sum can then never be exactly
// half way, nor be moved across a half way point by the bit).
[[gnu::always_inline]] inline SoftExtended operator+(SoftExtended a, SoftExtended b) {
  if (a.is_zero() || b.is_zero()) [[unlikely]]
    return SoftExtended::sum_with_zero(a, b);
  // The larger magnitude picked by value, not swapped: a swap of the two
  // goes through memory in WebAssembly.
  const bool b_larger =
      a.parts_.exponent < b.parts_.exponent ||
      (a.parts_.exponent == b.parts_.exponent && a.parts_.significand < b.parts_.significand);
  const ExtendedParts larger = b_larger ? b.parts_ : a.parts_;
  const ExtendedParts less = b_larger ? a.parts_ : b.parts_;
  const SoftExtended::Aligned smaller = SoftExtended::aligned(
      less.significand, static_cast<std::uint64_t>(std::int64_t{larger.exponent} - less.exponent));
  if (larger.negative == less.negative) {
    const std::uint64_t whole = larger.significand + smaller.whole;
    if (whole >= larger.significand) {
      return SoftExtended::rounded(larger.negative, larger.exponent, whole, smaller.rest);
    }
    // Carried out of the significand: one binade up, the bit shifted out
    // becomes the half and the rest below it only sticks.
    return SoftExtended::rounded(larger.negative, larger.exponent + 1,
                                 (whole >> 1) | (std::uint64_t{1} << 63),
                                 (whole << 63) | (smaller.rest != 0));
  }
  const std::uint64_t rest = 0 - smaller.rest;
  const std::uint64_t whole = larger.significand - smaller.whole - (smaller.rest != 0);
  if (whole == 0) [[unlikely]]
    return SoftExtended::difference_below_64_bits(larger.negative, larger.exponent, rest);
  // Normalised: both words shifted up past the leading zeros, which loses
  // nothing.
  const int shift = std::countl_zero(whole);
  return SoftExtended::rounded(larger.negative, larger.exponent - shift,
                               (whole << shift) | ((rest >> 1) >> (63 - shift)), rest << shift);
}

inline SoftExtended operator*(SoftExtended a, SoftExtended b) {
  const bool negative = a.parts_.negative != b.parts_.negative;
  // The 128-bit product is exact and, of two normal numbers, has its
  // leading bit at 127 or 126; at 126 it moves up one place, bringing the
  // rest's top bit with it. Only a zero factor leaves the high half empty.
  const Uint128 product = wide_product(a.parts_.significand, b.parts_.significand);
  const auto high = static_cast<std::uint64_t>(product >> 64);
  const auto low = static_cast<std::uint64_t>(product);
  if (high == 0) [[unlikely]]
    return SoftExtended(ExtendedParts{negative, 0, 0});
  const int shift = high >> 63 == 0;
  return SoftExtended::rounded(negative, a.parts_.exponent + b.parts_.exponent + 1 - shift,
                               (high << shift) | ((low >> 63) & static_cast<std::uint64_t>(shift)),
                               low << shift);
}

// A power of two divides exactly: the program halves. Three times a power
// of two (the Runge-Kutta sum's six) divides by one multiplication.
inline SoftExtended operator/(SoftExtended a, SoftExtended b) {
  if (b.parts_.significand == std::uint64_t{1} << 63 && !a.is_zero()) {
    return SoftExtended(ExtendedParts{a.parts_.negative != b.parts_.negative,
                                      a.parts_.exponent - b.parts_.exponent, a.parts_.significand});
  }
  if (b.parts_.significand == std::uint64_t{3} << 62 && !a.is_zero())
    return SoftExtended::third(a, b);
  return SoftExtended::quotient(a, b);
}

// As the general quotient places it, the dividend's significand is doubled,
// or quadrupled when it is the smaller: m, below 2^66, gives the 64-bit
// floor(m / 3). m - m mod 3 is a multiple of 3 whose third is below 2^64,
// so that third is its low word times the inverse of 3 modulo 2^64. The
// rest is (m mod 3) / 3 of a unit, which is never a half: taken to 64 bits,
// truncated, it rounds the same way.
inline SoftExtended SoftExtended::third(SoftExtended a, SoftExtended b) {
  constexpr std::uint64_t inverse_of_three = 0xAAAA'AAAA'AAAA'AAAB;
  constexpr std::uint64_t third_of_a_unit = 0x5555'5555'5555'5555;
  const std::uint64_t significand = a.parts_.significand;
  const bool smaller = significand < b.parts_.significand;
  const int shift = smaller ? 2 : 1;
  const std::uint64_t remainder = ((significand % 3) << shift) % 3;  // m mod 3
  const std::uint64_t quotient = ((significand << shift) - remainder) * inverse_of_three;
  return rounded(a.parts_.negative != b.parts_.negative,
                 a.parts_.exponent - b.parts_.exponent - (smaller ? 1 : 0), quotient,
                 remainder * third_of_a_unit);
}

// A normal double's 53 bits are the significand's top ones; the hidden bit
// lands in the exponent field, so that a carry from rounding moves it up a
// binade, to infinity past the largest, as it should.
inline SoftExtended::operator double() const {
  const std::int32_t biased_less_one = parts_.exponent + 1022;
  if (is_zero() || biased_less_one < 0 || biased_less_one > 2045) [[unlikely]]
    return narrowed_outside_normal_range(parts_);
  const std::uint64_t kept = soft_rounding::shifted_right_rounded(parts_.significand, 11);
  const std::uint64_t bits = (std::uint64_t{parts_.negative} << 63) |
                             ((static_cast<std::uint64_t>(biased_less_one) << 52) + kept);
  return bit_copy<double>(bits);
}

inline SoftExtended integer_toward_zero(SoftExtended x) {
  ExtendedParts parts = parts_of(x);
  if (parts.significand == 0 || parts.exponent >= 63) return x;
  if (parts.exponent < 0) return SoftExtended::from_parts({parts.negative, 0, 0});
  const int fraction_bits = 63 - parts.exponent;
  parts.significand &= ~((std::uint64_t{1} << fraction_bits) - 1);
  return SoftExtended::from_parts(parts);
}

// Ties to even, sign kept.
inline SoftExtended nearest_integer(SoftExtended x) {
  const ExtendedParts parts = parts_of(x);
  if (parts.significand == 0 || parts.exponent >= 63) return x;
  if (parts.exponent < -1) return SoftExtended::from_parts({parts.negative, 0, 0});  // below 1/2
  const std::uint64_t whole =
      soft_rounding::shifted_right_rounded(parts.significand, 63 - parts.exponent);
  return SoftExtended::from_parts({parts.negative, 63, whole});
}

// whole: a whole number of magnitude below 2^63.
inline std::int64_t to_int64(SoftExtended whole) {
  const ExtendedParts parts = parts_of(whole);
  if (parts.significand == 0 || parts.exponent < 0) return 0;
  const auto units = static_cast<std::int64_t>(parts.significand >> (63 - parts.exponent));
  return parts.negative ? -units : units;
}

}  // namespace vp
