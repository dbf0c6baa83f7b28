#include "real/sine_cosine.h"

#include "real/fast_sine_cosine.h"

namespace vp {

namespace detail {

std::optional<Approximation<2>> fast_sine(ExtendedParts x) {
  std::optional<Approximation<2>> value = fast::sine_at_quadrant(x, 0);
  if (value) value->negative = value->negative != x.negative;
  return value;
}

std::optional<Approximation<2>> fast_cosine(ExtendedParts x) {
  return fast::sine_at_quadrant(x, 1);
}

}  // namespace detail

namespace {

// Below 2^-32, x^3/6 and x^2/2 are below half the spacing of the 64-bit
// numbers just below x and 1, so sin x rounds to x and cos x to 1.
constexpr std::int32_t tiny_exponent = -33;
constexpr ExtendedParts one{false, 0, std::uint64_t{1} << 63};

bool is_tiny(ExtendedParts x) {
  return x.significand == 0 || x.exponent <= tiny_exponent;
}

// Apart, so that the rare case's frame and registers stay out of the fast one.
[[gnu::noinline]] ExtendedParts accurately_rounded(ExtendedParts x, bool sine) {
  return detail::rounded(sine ? detail::accurate_sine(x) : detail::accurate_cosine(x));
}

// The fast path decides all but about one argument in 2^32; the accurate
// path, 256 bits, decides the rest (an argument it could not decide would
// have a sine within 2^-225 of a rounding boundary; its value is then still
// the nearest but for that margin). One body serves both functions, the
// fast path's every step inlined into it (flatten), so that its words stay
// in registers.
[[gnu::flatten]] ExtendedParts sine_at_quadrant(ExtendedParts x, unsigned quadrants_on) {
  const bool odd = quadrants_on == 0;
  std::optional<detail::Approximation<2>> fast = detail::fast::sine_at_quadrant(x, quadrants_on);
  if (fast && detail::is_decided(*fast)) [[likely]] {
    fast->negative = fast->negative != (odd && x.negative);
    return detail::rounded(*fast);
  }
  return accurately_rounded(x, odd);
}

}  // namespace

ExtendedParts sine_parts(ExtendedParts x) {
  if (is_tiny(x)) return x;
  return sine_at_quadrant(x, 0);
}

ExtendedParts cosine_parts(ExtendedParts x) {
  if (is_tiny(x)) return one;
  return sine_at_quadrant(x, 1);
}

}  // namespace vp
