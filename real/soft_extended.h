#pragma once

#include <bit>
#include <compare>
#include <cstdint>
#include <cstring>

#include "real/extended_parts.h"

namespace vp {

// The x87 extended format done in integers, for where long double is
// something else: +, -, *, / rounded to nearest, ties to even, at 64 bits,
// exactly as the x87 unit rounds them. Finite values only: the program's
// operands are doubles and the results of a few operations on them, far
// from the format's own limits (2^+-16382), so it never needs the format's
// infinities, NaNs or denormals. A division by zero is refused before it is
// done (checked_divide), so it is never asked for either.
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
  friend SoftExtended operator-(SoftExtended a, SoftExtended b) { return a + -b; }
  friend SoftExtended operator*(SoftExtended a, SoftExtended b);
  friend SoftExtended operator/(SoftExtended a, SoftExtended b);  // b non-zero

  // Zeros of either sign are equal.
  friend bool operator==(SoftExtended a, SoftExtended b) {
    return a.parts_ == b.parts_ || (a.is_zero() && b.is_zero());
  }
  friend std::weak_ordering operator<=>(SoftExtended a, SoftExtended b) {
    if (a == b) return std::weak_ordering::equivalent;
    if (a.parts_.negative != b.parts_.negative) {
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
  ExtendedParts parts_;
};

// Defined here, not in the source file: they are most of what a store and a
// comparison cost, and inlined they cost next to nothing.

inline SoftExtended SoftExtended::from_parts(ExtendedParts parts) {
  if (parts.significand == 0) return SoftExtended(ExtendedParts{parts.negative, 0, 0});
  const int shift = std::countl_zero(parts.significand);
  return SoftExtended(
      ExtendedParts{parts.negative, parts.exponent - shift, parts.significand << shift});
}

inline SoftExtended::SoftExtended(double value) {
  std::uint64_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  const bool negative = (bits >> 63) != 0;
  const auto biased = static_cast<std::int32_t>((bits >> 52) & 0x7FF);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) {  // zero or subnormal: 2^-1074 units
    *this = from_parts({negative, -1074 + 63, fraction});
  } else {
    parts_ = {negative, biased - 1023, ((std::uint64_t{1} << 52) | fraction) << 11};
  }
}

inline SoftExtended::SoftExtended(int value) {
  const bool negative = value < 0;
  const std::uint64_t magnitude_bits =
      negative ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
  *this = from_parts({negative, 63, magnitude_bits});
}

SoftExtended integer_toward_zero(SoftExtended x);
SoftExtended nearest_integer(SoftExtended x);  // ties to even, sign kept
// whole: a whole number of magnitude below 2^63.
std::int64_t to_int64(SoftExtended whole);

}  // namespace vp
