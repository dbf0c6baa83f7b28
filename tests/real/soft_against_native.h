#pragma once

// The software extended type against the x87 unit, operation by operation,
// on operands drawn to reach the places where a rounding goes wrong: ties,
// carries out of the significand, cancellations, the double's subnormal and
// overflow boundaries, zeros and signs. Shared by the unit test and the
// hand-run check of a billion operations.

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "real/bit_copy.h"
#include "real/native_extended.h"
#include "real/soft_extended.h"
#include "real/uint128.h"

namespace vp::testing {

enum class Operation {
  add,
  subtract,
  multiply,
  divide,
  compare,
  from_double,
  to_double,
  nearest_integer,
  integer_toward_zero,
};

inline const char* name_of(Operation operation) {
  switch (operation) {
    case Operation::add:
      return "add";
    case Operation::subtract:
      return "subtract";
    case Operation::multiply:
      return "multiply";
    case Operation::divide:
      return "divide";
    case Operation::compare:
      return "compare";
    case Operation::from_double:
      return "from_double";
    case Operation::to_double:
      return "to_double";
    case Operation::nearest_integer:
      return "nearest_integer";
    case Operation::integer_toward_zero:
      return "integer_toward_zero";
  }
  return "?";
}

// Steele, Lea and Flood's SplitMix64: a Weyl sequence through a mixing
// function. The operands need no more than that, and the twister of the
// standard library took most of the time of a trial.
class SplitMix {
 public:
  explicit SplitMix(std::uint64_t seed) : state_(seed) {}
  std::uint64_t operator()() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EB;
    return z ^ (z >> 31);
  }

 private:
  std::uint64_t state_;
};

class OperandSource {
 public:
  explicit OperandSource(std::uint64_t seed) : random_(seed) {}

  // One operand of an arithmetic operation, its exponent near base_exponent
  // more often than not.
  ExtendedParts operand(std::int32_t base_exponent) {
    if (below(64) == 0) return {coin(), 0, 0};
    const std::int32_t exponent =
        coin() ? base_exponent + static_cast<std::int32_t>(below(141)) - 70 : wide_exponent();
    return {coin(), exponent, significand()};
  }

  ExtendedParts first_operand() { return operand(wide_exponent()); }

  // Values around the double's smallest normal, its subnormals and its
  // largest finite numbers, besides ordinary ones.
  ExtendedParts near_double_limits() {
    static constexpr std::int32_t centres[] = {-1022, -1074, 1023, 0};
    const std::int32_t centre = centres[below(4)];
    return {coin(), centre + static_cast<std::int32_t>(below(11)) - 5, significand()};
  }

  // Values whose fraction starts within the significand, and some beyond.
  ExtendedParts near_whole_numbers() {
    return {coin(), static_cast<std::int32_t>(below(70)) - 3, significand()};
  }

  double any_double() {
    const auto value = bit_copy<double>(random_());
    return std::isfinite(value) ? value : 0.0;
  }

  bool coin() { return (random_() & 1) != 0; }
  // Nearly uniform below bound: the high half of a 128-bit product, which
  // needs no division.
  std::uint64_t below(std::uint64_t bound) {
    return static_cast<std::uint64_t>((Uint128{random_()} * bound) >> 64);
  }

 private:
  std::int32_t wide_exponent() {
    return coin() ? static_cast<std::int32_t>(below(2201)) - 1100
                  : static_cast<std::int32_t>(below(16001)) - 8000;
  }

  std::uint64_t significand() {
    constexpr std::uint64_t top = std::uint64_t{1} << 63;
    switch (below(5)) {
      case 0:  // trailing zeros: exact sums and products, halves, ties
        return (random_() | top) & ~((std::uint64_t{1} << below(64)) - 1);
      case 1:  // runs of ones: carries out of the significand
        return ~std::uint64_t{0} << below(64);
      case 2:  // a double's 53 bits, the program's usual operand
        return (random_() | top) & ~std::uint64_t{0x7FF};
      case 3:  // just above a power of two
        return top | (random_() >> (1 + below(63)));
      default:
        return random_() | top;
    }
  }

  SplitMix random_;
};

// What an operation gave, in a form both types' results compare in: a
// value (a zero's exponent set to 0, as it means nothing) and whatever else
// the operation gives (a double's bits, an ordering, an integer).
struct Outcome {
  ExtendedParts value{};
  std::uint64_t other = 0;
  friend bool operator==(const Outcome&, const Outcome&) = default;
};

inline ExtendedParts normalised(ExtendedParts parts) {
  if (parts.significand == 0) parts.exponent = 0;
  return parts;
}
template <class Real>
Outcome value_outcome(Real value, std::uint64_t other = 0) {
  return {normalised(parts_of(value)), other};
}
inline Outcome double_outcome(double value) {
  return {{}, bit_copy<std::uint64_t>(value)};
}
template <class Real>
Outcome ordering_outcome(Real a, Real b) {
  return {{}, (a < b ? 1u : 0u) | (a == b ? 2u : 0u) | (a > b ? 4u : 0u)};
}
// The rounded value and, where it fits, the same as a 64-bit integer.
template <class Real>
Outcome whole_outcome(Real whole) {
  const bool fits = parts_of(whole).exponent < 63 || parts_of(whole).significand == 0;
  return value_outcome(whole, fits ? static_cast<std::uint64_t>(to_int64(whole)) : 0);
}

inline std::string describe(ExtendedParts parts) {
  char text[64];
  std::snprintf(text, sizeof text, "%c0x%016llxp%d", parts.negative ? '-' : '+',
                static_cast<unsigned long long>(parts.significand), parts.exponent - 63);
  return text;
}
inline std::string describe(const Outcome& outcome) {
  return describe(outcome.value) + " / " + std::to_string(outcome.other);
}

struct Trial {
  ExtendedParts a, b;
  Outcome native, soft;
  bool agreed() const { return native == soft; }
  std::string description() const {
    return describe(a) + " " + describe(b) + ": native " + describe(native) + ", soft " +
           describe(soft);
  }
};

template <class Operate>
Trial binary_trial(OperandSource& source, bool nonzero_divisor, Operate operate) {
  const ExtendedParts a = source.first_operand();
  ExtendedParts b = source.operand(a.exponent);
  if (source.below(8) == 0) b = {source.coin(), a.exponent, a.significand};  // equal magnitudes
  if (nonzero_divisor && b.significand == 0) b.significand = std::uint64_t{1} << 63;
  // Three times a power of two (the program's 6) divides by a path of its own.
  if (nonzero_divisor && source.below(8) == 0) b.significand = std::uint64_t{3} << 62;
  return {a, b, operate(long_double_from_parts(a), long_double_from_parts(b)),
          operate(SoftExtended::from_parts(a), SoftExtended::from_parts(b))};
}

template <class Operate>
Trial unary_trial(ExtendedParts a, Operate operate) {
  return {a, {}, operate(long_double_from_parts(a)), operate(SoftExtended::from_parts(a))};
}

// One random operation of the given kind on both types.
inline Trial try_once(Operation operation, OperandSource& source) {
  switch (operation) {
    case Operation::add:
      return binary_trial(source, false, [](auto a, auto b) { return value_outcome(a + b); });
    case Operation::subtract:
      return binary_trial(source, false, [](auto a, auto b) { return value_outcome(a - b); });
    case Operation::multiply:
      return binary_trial(source, false, [](auto a, auto b) { return value_outcome(a * b); });
    case Operation::divide:
      return binary_trial(source, true, [](auto a, auto b) { return value_outcome(a / b); });
    case Operation::compare:
      return binary_trial(source, false, [](auto a, auto b) { return ordering_outcome(a, b); });
    case Operation::from_double: {
      const double value = source.any_double();
      const ExtendedParts as_parts = parts_of(static_cast<long double>(value));
      return {as_parts,
              {},
              value_outcome(static_cast<long double>(value)),
              value_outcome(SoftExtended(value))};
    }
    case Operation::to_double:
      return unary_trial(source.near_double_limits(),
                         [](auto a) { return double_outcome(static_cast<double>(a)); });
    case Operation::nearest_integer:
      return unary_trial(source.near_whole_numbers(),
                         [](auto a) { return whole_outcome(nearest_integer(a)); });
    case Operation::integer_toward_zero:
      return unary_trial(source.near_whole_numbers(),
                         [](auto a) { return whole_outcome(integer_toward_zero(a)); });
  }
  return {};
}

}  // namespace vp::testing
