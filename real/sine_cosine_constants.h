#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "real/elementary_constants.h"
#include "real/fraction.h"

namespace vp {

namespace detail {

template <std::size_t N, std::size_t K>
constexpr std::array<Fraction<N>, K> fractions_of(
    const std::array<std::array<std::uint64_t, N>, K>& list) {
  std::array<Fraction<N>, K> fractions;
  for (std::size_t i = 0; i < K; ++i) fractions[i] = fraction_from_top_words<N>(list[i]);
  return fractions;
}

}  // namespace detail

// The accurate path's generated constants, as fractions of its width (N
// words; the generator writes them for 256 bits).
template <std::size_t N>
struct SineCosineConstants {
  static_assert(N == 4, "the accurate path's constants are generated for 256 bits");
  static constexpr Fraction<N> pi_over_four =
      fraction_from_top_words<N>(elementary_constants::pi_over_four_256);
  // sin(i/128) and cos(i/128) for i = 1..100, at index i - 1.
  static constexpr auto sine_table = detail::fractions_of(elementary_constants::sine_table_256);
  static constexpr auto cosine_table = detail::fractions_of(elementary_constants::cosine_table_256);
  // 1/(2n + 2)! and 1/(2n + 3)!, n = 0, 1, ...; the terms from the wide
  // count on are summed at half the width.
  static constexpr auto one_minus_cosine_series =
      detail::fractions_of(elementary_constants::one_minus_cosine_series_256);
  static constexpr auto sine_remainder_series =
      detail::fractions_of(elementary_constants::sine_remainder_series_256);
  static constexpr std::size_t one_minus_cosine_wide_terms =
      elementary_constants::one_minus_cosine_series_wide_terms_256;
  static constexpr std::size_t sine_remainder_wide_terms =
      elementary_constants::sine_remainder_series_wide_terms_256;
  static_assert(one_minus_cosine_wide_terms < one_minus_cosine_series.size() &&
                sine_remainder_wide_terms < sine_remainder_series.size());
};

}  // namespace vp
