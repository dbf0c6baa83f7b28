#pragma once
// How the options' values are written and checked, shared by the command
// line and the page's diagram, so that both take the same texts and refuse
// the rest in the same words: whole numbers in a range, a picture's size
// and the sweep's FROM:TO:N.

#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "host/core/export_size.h"
#include "host/core/message_text.h"
#include "sweep/bifurcation_sweep.h"

namespace vp {

// A whole number on the command line is written one way: decimal, an
// optional minus, no blanks, no plus, no point, no exponent. The whole text
// must be the number. (Reals are read as the starting values are.)
template <class Number>
std::optional<Number> read_number(std::string_view text) {
  Number value{};
  const char* const end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, value);
  if (text.empty() || error != std::errc{} || stop != end) return std::nullopt;
  return value;
}

template <std::integral Number>
std::string number_text(Number value) {
  std::array<char, 32> digits{};
  const auto [stop, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
  return std::string(digits.data(), error == std::errc{} ? stop : digits.data());
}

// A real as std::to_chars writes it, which the page's standard library
// cannot: the fewest significant digits that read back as the same double,
// written with or without an exponent, whichever is shorter (without on a
// tie). Native and page say the same numbers in their messages.
std::string real_text(double value);

template <class Number>
struct NumberRange {
  Number lowest;
  Number highest;
};

// Sets `value` from `text`; returns an empty string, or what is wrong with the text.
template <class Number>
std::string set_number(std::string_view text, NumberRange<Number> range, Number& value) {
  const std::optional<Number> number = read_number<Number>(text);
  if (!number || *number < range.lowest || *number > range.highest) {
    return "a whole number from " + number_text(range.lowest) + " to " +
           number_text(range.highest) + " is expected, not \"" + shown(text) + "\"";
  }
  value = *number;
  return "";
}

inline constexpr int most_sweep_runs = 100000;
inline constexpr NumberRange<std::int32_t> settle_periods_range{0, 1000000};
inline constexpr NumberRange<std::int32_t> plotted_periods_range{1, 1000000};

// FROM:TO:N into the settings; returns an empty string, or what is wrong with the text.
std::string read_sweep_range(std::string_view text, SweepSettings& settings);

// WxH: two whole numbers, neither below the frame buffer's grid (a smaller
// picture would drop rows and columns of it) nor above the largest side.
// Returns an empty string, or what is wrong with the text.
std::string read_size(std::string_view text, ExportSize& size);

}  // namespace vp
