#include "real/power.h"

#include <bit>
#include <cstdint>

#include "base/run_error.h"
#include "real/approximation.h"
#include "real/elementary_constants.h"
#include "real/fraction.h"
#include "real/uint128.h"

namespace vp {

namespace {

constexpr std::uint64_t top_bit = std::uint64_t{1} << 63;
constexpr ExtendedParts one{false, 0, top_bit};

struct Wholeness {
  bool whole;
  bool odd;
};

Wholeness wholeness_of(ExtendedParts y) {
  if (y.significand == 0 || y.exponent >= 63)
    return {true, y.exponent == 63 && (y.significand & 1)};
  if (y.exponent < 0) return {false, false};
  const int fraction_bits = 63 - y.exponent;
  const std::uint64_t below_the_point = y.significand & ((std::uint64_t{1} << fraction_bits) - 1);
  return {below_the_point == 0, ((y.significand >> fraction_bits) & 1) != 0};
}

// mantissa 2^exponent, the mantissa in [1/2, 1), rounded to 64 bits; an
// overflow is refused, a value below the range is zero.
ExtendedParts finished(bool negative, const Fraction<2>& mantissa, std::int64_t exponent) {
  if (!detail::kept_in_range(exponent)) return {negative, 0, 0};
  ExtendedParts result =
      detail::rounded(detail::Approximation<2>{negative, mantissa, static_cast<int>(exponent)});
  if (result.exponent >= detail::largest_power_exponent) run_error(ErrorCode::overflow);
  return result;
}

// Beyond this the exponent has left the range for good, whatever follows.
constexpr std::int64_t exponent_out_of_range = 1 << 20;

// |base|^n for 1 <= n <= 2^32, by squaring and multiplying from the top bit
// of n down, each product truncated at 128 bits: each step adds at most 2^-126
// to the relative error and the squarings double what is already there, so
// the result is within 2n 2^-126 <= 2^-93 relatively, far inside half a unit
// of the 64th bit: rounded, it is the exact value whenever that is a 64-bit
// number, and within one unit otherwise.
ExtendedParts whole_power(ExtendedParts base, std::uint64_t n, bool negative) {
  const Fraction<2> m{{0, base.significand}};
  const std::int64_t e = std::int64_t{base.exponent} + 1;  // |base| = m 2^e
  Fraction<2> r = m;
  std::int64_t exponent = e;
  const auto normalise = [&] {
    if (!(r.top() >> 63)) {
      r = shifted_left(r, 1);
      exponent -= 1;
    }
  };
  for (int bit = 62 - std::countl_zero(n); bit >= 0; --bit) {
    r = r * r;
    exponent *= 2;
    normalise();
    if ((n >> bit) & 1) {
      r = r * m;
      exponent += e;
      normalise();
    }
    if (exponent > exponent_out_of_range || exponent < -exponent_out_of_range) break;
  }
  return finished(negative, r, exponent);
}

constexpr int log2_bits = 180;

// log2 m for m = significand / 2^63 in [1, 2), bit by bit: with h = m/2,
// squaring gives m^2/4, and the bit is 1 where m^2 >= 2 (then h is already
// the next m/2) and 0 otherwise (then the next m/2 is 2h). A truncated
// square moves log2 h by at most 4 2^-192 / ln 2 at that bit's scale, so the
// sum over all steps stays below 2^-188; the bits not taken add 2^-180.
Fraction<3> log2_of_significand(std::uint64_t significand) {
  Fraction<3> h{{0, 0, significand}};
  Fraction<3> logarithm;
  for (int bit = 0; bit < log2_bits; ++bit) {
    h = h * h;
    if (h.top() >> 63) {
      logarithm.word[2 - static_cast<std::size_t>(bit / 64)] |= top_bit >> (bit % 64);
    } else {
      h = shifted_left(h, 1);
    }
  }
  return logarithm;
}

// 64 bits of w from bit `position` up, zero beyond either end.
template <std::size_t N>
std::uint64_t bits_from(const Fraction<N>& w, std::int64_t position) {
  const auto word = [&](std::int64_t i) {
    return i >= 0 && i < static_cast<std::int64_t>(N) ? w.word[static_cast<std::size_t>(i)] : 0;
  };
  const std::int64_t index = position >= 0 ? position / 64 : (position - 63) / 64;
  const int rest = static_cast<int>(position - 64 * index);
  if (rest == 0) return word(index);
  return (word(index) >> rest) | (word(index + 1) << (64 - rest));
}

// 2^g for g in [0, 1), halved: the product of 2^(2^-i) over the bits of g,
// each factor 1 + t_i applied as p + p t_i. Each of the at most 128 steps is
// within 1.5 2^-128 of p, at least 1/2: the product is within 2^-119
// relatively.
Fraction<2> half_exp2(const Fraction<2>& g) {
  Fraction<2> p{{0, top_bit}};
  for (std::size_t i = 0; i < elementary_constants::exp2_factor_minus_one_128.size(); ++i) {
    if ((g.word[1 - i / 64] << (i % 64)) >> 63) {
      p = p + p * fraction_from_top_words<2>(elementary_constants::exp2_factor_minus_one_128[i]);
    }
  }
  return p;
}

// |base|^y = 2^(y log2 |base|). log2 |base| = e + log2 m is within 2^-180;
// where the result is in range, |y log2 |base|| < 2^15 with |log2 |base|| at
// least 2^-63.5 (for a base other than 1), so |y| < 2^78.5 and the product,
// formed exactly, is within 2^-101.5; its fraction is cut at 128 bits. So
// the result is within ln 2 2^-101 + 2^-119 < 2^-101 relatively: rounded, it
// is exact whenever the exact value is a 64-bit number, and within one unit
// otherwise.
ExtendedParts general_power(ExtendedParts base, ExtendedParts y, bool negative) {
  // |log2 |base|| = whole + fraction, as one integer of 4 words: whole 2^192 + fraction.
  const Fraction<3> f = log2_of_significand(base.significand);
  const bool log_negative = base.exponent < 0;
  Fraction<4> magnitude{{f.word[0], f.word[1], f.word[2], 0}};
  std::uint64_t whole =
      static_cast<std::uint64_t>(base.exponent < 0 ? -std::int64_t{base.exponent} : base.exponent);
  if (log_negative && !f.is_zero()) {  // -(e + f) = (-e - 1) + (1 - f)
    whole -= 1;
    magnitude = Fraction<4>{} - magnitude;
  }
  magnitude.word[3] = whole;
  // |z| = y.significand x magnitude 2^(y.exponent - 63 - 192): the point
  // stands above bit `point` of the 5-word product.
  Fraction<5> product;
  std::uint64_t carry = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const Uint128 p = wide_product(y.significand, magnitude.word[i]) + carry;
    product.word[i] = static_cast<std::uint64_t>(p);
    carry = static_cast<std::uint64_t>(p >> 64);
  }
  product.word[4] = carry;
  const bool z_negative = log_negative != y.negative;
  if (product.is_zero()) return {negative, 0, top_bit};
  const std::int64_t point = 255 - std::int64_t{y.exponent};
  const std::int64_t length = Fraction<5>::bits - leading_zeros(product);
  if (length > point + 15) {  // |z| >= 2^15: far out of range
    if (z_negative) return {negative, 0, 0};
    run_error(ErrorCode::overflow);
  }
  std::int64_t n = static_cast<std::int64_t>(bits_from(product, point));
  Fraction<2> g{{bits_from(product, point - 128), bits_from(product, point - 64)}};
  if (z_negative) {  // 2^-(n + g) = 2^(-n - 1) 2^(1 - g)
    n = g.is_zero() ? -n : -n - 1;
    g = Fraction<2>{} - g;
  }
  return finished(negative, half_exp2(g), n + 1);
}

}  // namespace

ExtendedParts detail::power_of_any_exponent(ExtendedParts base, ExtendedParts exponent) {
  if (exponent.significand == 0) return one;
  const Wholeness wholeness = wholeness_of(exponent);
  const bool negative = base.negative && wholeness.odd;
  if (base.significand == 0) {
    if (exponent.negative) run_error(ErrorCode::division_by_zero);
    return {negative, 0, 0};
  }
  if (base.negative && !wholeness.whole) run_error(ErrorCode::illegal_function_call);
  if (wholeness.whole && !exponent.negative && exponent.exponent <= 32) {
    return whole_power(base, exponent.significand >> (63 - exponent.exponent), negative);
  }
  return general_power(base, exponent, negative);
}

}  // namespace vp
