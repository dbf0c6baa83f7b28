#pragma once

#include <compare>
#include <cstdint>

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
  friend bool operator==(SoftExtended a, SoftExtended b);
  friend std::weak_ordering operator<=>(SoftExtended a, SoftExtended b);
  // |a| against |b|.
  friend std::weak_ordering magnitude_order(SoftExtended a, SoftExtended b);

 private:
  explicit SoftExtended(ExtendedParts normalised) : parts_(normalised) {}
  ExtendedParts parts_;
};

// The primitives the store rules and the elementary functions are written
// in, named as for the native type.
inline SoftExtended magnitude(SoftExtended x) {
  ExtendedParts parts = parts_of(x);
  parts.negative = false;
  return SoftExtended::from_parts(parts);
}
// x times 2^n, exact.
inline SoftExtended scaled(SoftExtended x, int n) {
  ExtendedParts parts = parts_of(x);
  parts.exponent += n;
  return SoftExtended::from_parts(parts);
}
SoftExtended integer_toward_zero(SoftExtended x);
SoftExtended nearest_integer(SoftExtended x);  // ties to even, sign kept
// whole: a whole number of magnitude below 2^63.
std::int64_t to_int64(SoftExtended whole);

}  // namespace vp
