#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "real/elementary_constants.h"
#include "real/fraction.h"

namespace vp {

namespace detail {

template <std::size_t N>
constexpr const auto& by_width(const auto& fast, const auto& accurate) {
  static_assert(N == 2 || N == 4, "the constants are generated for 128 and 256 bits");
  if constexpr (N == 2) {
    return fast;
  } else {
    return accurate;
  }
}

template <std::size_t N, std::size_t K>
constexpr std::array<Fraction<N>, K> fractions_of(
    const std::array<std::array<std::uint64_t, N>, K>& list) {
  std::array<Fraction<N>, K> fractions;
  for (std::size_t i = 0; i < K; ++i) fractions[i] = fraction_from_top_words<N>(list[i]);
  return fractions;
}

}  // namespace detail

// The generated constants of one working width (N words), as fractions.
template <std::size_t N>
struct SineCosineConstants {
  static constexpr Fraction<N> pi_over_four = fraction_from_top_words<N>(detail::by_width<N>(
      elementary_constants::pi_over_four_128, elementary_constants::pi_over_four_256));
  // sin(i/128) and cos(i/128) for i = 1..100, at index i - 1.
  static constexpr auto sine_table = detail::fractions_of(detail::by_width<N>(
      elementary_constants::sine_table_128, elementary_constants::sine_table_256));
  static constexpr auto cosine_table = detail::fractions_of(detail::by_width<N>(
      elementary_constants::cosine_table_128, elementary_constants::cosine_table_256));
  // 1/(2n + 2)! and 1/(2n + 3)!, n = 0, 1, ...; the terms from the wide
  // count on are summed at half the width.
  static constexpr auto one_minus_cosine_series =
      detail::fractions_of(detail::by_width<N>(elementary_constants::one_minus_cosine_series_128,
                                               elementary_constants::one_minus_cosine_series_256));
  static constexpr auto sine_remainder_series =
      detail::fractions_of(detail::by_width<N>(elementary_constants::sine_remainder_series_128,
                                               elementary_constants::sine_remainder_series_256));
  static constexpr std::size_t one_minus_cosine_wide_terms =
      detail::by_width<N>(elementary_constants::one_minus_cosine_series_wide_terms_128,
                          elementary_constants::one_minus_cosine_series_wide_terms_256);
  static constexpr std::size_t sine_remainder_wide_terms =
      detail::by_width<N>(elementary_constants::sine_remainder_series_wide_terms_128,
                          elementary_constants::sine_remainder_series_wide_terms_256);
  static_assert(one_minus_cosine_wide_terms < one_minus_cosine_series.size() &&
                sine_remainder_wide_terms < sine_remainder_series.size());
};

}  // namespace vp
