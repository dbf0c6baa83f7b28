#pragma once

// MPFR declares its intmax_t functions only when <cstdint> comes first.
#include <cstdint>
// clang-format off
#include <mpfr.h>
// clang-format on

#include <bit>
#include <random>

#include "real/extended_parts.h"

namespace vp::testing {

// An MPFR number of a given precision that frees itself.
class Mpfr {
 public:
  explicit Mpfr(mpfr_prec_t precision) { mpfr_init2(value_, precision); }
  ~Mpfr() { mpfr_clear(value_); }
  Mpfr(const Mpfr&) = delete;
  Mpfr& operator=(const Mpfr&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

// Exact both ways, with no floating-point type in between, so the reference
// is the same on every machine.
inline void set_mpfr(mpfr_ptr target, ExtendedParts x) {
  mpfr_set_uj_2exp(target, x.significand, x.exponent - 63, MPFR_RNDN);
  if (x.negative) mpfr_neg(target, target, MPFR_RNDN);
}

// For a value of at most 64 significant bits.
inline ExtendedParts parts_of_mpfr(mpfr_ptr value) {
  ExtendedParts parts;
  parts.negative = mpfr_signbit(value) != 0;
  if (mpfr_zero_p(value)) return parts;
  const mpfr_exp_t exponent = mpfr_get_exp(value);  // value in [2^(exponent-1), 2^exponent)
  Mpfr scaled(64);
  mpfr_abs(scaled.get(), value, MPFR_RNDN);
  mpfr_mul_2si(scaled.get(), scaled.get(), 64 - exponent, MPFR_RNDN);
  parts.significand = mpfr_get_uj(scaled.get(), MPFR_RNDN);
  parts.exponent = static_cast<std::int32_t>(exponent - 1);
  return parts;
}

// The non-zero number magnitude 2^(exponent - 64) with the sign, normalised.
inline ExtendedParts normalised_parts(bool negative, std::uint64_t magnitude, int exponent) {
  if (magnitude == 0) return {negative, 0, 0};
  const int zeros = std::countl_zero(magnitude);
  return {negative, static_cast<std::int32_t>(exponent - 1 - zeros), magnitude << zeros};
}

// Uniform in value on [-2^exponent, 2^exponent], at 64 fixed-point bits.
inline ExtendedParts uniform_in_value(std::mt19937_64& random, int exponent) {
  const bool negative = random() & 1;
  return normalised_parts(negative, random(), exponent);
}

// Uniform in the exponent over [low, high], with a random significand and sign.
inline ExtendedParts uniform_in_exponent(std::mt19937_64& random, int low, int high) {
  const bool negative = random() & 1;
  const int exponent =
      low + static_cast<int>(random() % static_cast<std::uint64_t>(high - low + 1));
  return {negative, exponent, random() | std::uint64_t{1} << 63};
}

// The number `steps` places of the last bit above a non-zero x in
// magnitude, or x itself where that leaves x's binade.
inline ExtendedParts neighbour(ExtendedParts x, std::int64_t steps) {
  const std::uint64_t moved = x.significand + static_cast<std::uint64_t>(steps);
  const bool same_binade = (moved >> 63) && (steps >= 0) == (moved >= x.significand);
  return same_binade ? ExtendedParts{x.negative, x.exponent, moved} : x;
}

}  // namespace vp::testing
