/*
 * Reads the sweep's range and the picture's size from option text, and writes doubles as short
 * text for the refusals. Each reader checks everything first and assigns last, so a refused text
 * leaves the caller's values untouched. The text is split at its separators, each piece must parse
 * as a whole, and only then are the limits compared.
 */
#include "main/option_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "main/start_options.h"
#include "motion/amplitude_limit.h"
#include "sweep/bifurcation_plot.h"

namespace vp {
namespace {

// value in scientific notation with `digits` significant digits: "1.25e-03".
std::string scientific_text(double value, int digits) {
  std::array<char, 40> text{};
  std::snprintf(text.data(), text.size(), "%.*e", digits - 1, value);
  return text.data();
}

// The same digits of value without an exponent; a whole number in full, as
// printf writes it.
std::string fixed_text(double value, const std::string& scientific, int digits) {
  // Reads the exponent with its sign and leading zeros: "1.25e-03" gives -3.
  const int exponent = std::atoi(scientific.c_str() + scientific.find('e') + 1);
  // Room for the 309 whole digits of the largest double, or the up to 340 decimals of the
  // smallest.
  std::array<char, 400> text{};
  // For 1.25e-03 with 3 digits this is 3 - 1 + 3 = 5 decimals, "0.00125"; for 1.2e+03 it would be
  // negative, so 0 gives "1200".
  std::snprintf(text.data(), text.size(), "%.*f", std::max(digits - 1 - exponent, 0), value);
  return text.data();
}

}  // namespace

std::string real_text(double value) {
  int digits = 1;
  // Seventeen significant digits identify every finite double, so the search can stop there
  // unchecked.
  while (digits < 17 && std::strtod(scientific_text(value, digits).c_str(), nullptr) != value) {
    ++digits;
  }
  const std::string scientific = scientific_text(value, digits);
  const std::string fixed = fixed_text(value, scientific, digits);
  // 0.00125 stays fixed, 7 characters against 8, while 100000 becomes "1e+05".
  return fixed.size() <= scientific.size() ? fixed : scientific;
}

std::string read_sweep_range(std::string_view text, SweepSettings& settings) {
  const std::size_t first = text.find(':');
  // A missing first colon carries npos over, so one test covers both. A third colon stays in the
  // count, which then fails to parse.
  const std::size_t second = first == std::string_view::npos ? first : text.find(':', first + 1);
  if (second == std::string_view::npos) return "FROM:TO:N is expected, for example 0:0.55:200";
  const std::string_view from = text.substr(0, first),
                         to = text.substr(first + 1, second - first - 1),
                         count = text.substr(second + 1);
  const std::optional<double> low = read_real(from), high = read_real(to);
  if (!low || !high) {
    return "FROM and TO must be numbers, not \"" + shown(from) + "\" and \"" + shown(to) + "\"";
  }
  // Negated so that a NaN would be refused too.
  if (!(*low < *high)) return "FROM must be less than TO";
  if (!A_axis_can_label(*low, *high)) {
    const std::string range = "the range " + real_text(*low) + " to " + real_text(*high);
    // Two finite ends can still overflow, as -1e308 and 1e308 do.
    if (!std::isfinite(*high - *low)) return range + " is too wide: TO - FROM overflows";
    return range + " is narrower than the axis can label";
  }
  // The program never runs with an A above the limit: it holds A there.
  if (exceeds_amplitude_limit(*high)) {
    return "TO must be at most " + real_text(clamped_amplitude) +
           ", the limit at which the program holds A, not " + real_text(*high);
  }
  const std::optional<int> runs = read_number<int>(count);
  if (!runs || *runs < 2 || *runs > most_sweep_runs) {
    return "N must be a whole number from 2 to " + std::to_string(most_sweep_runs) + ", not \"" +
           shown(count) + "\"";
  }
  settings.from = *low;
  settings.to = *high;
  settings.count = *runs;
  return "";
}

std::string read_size(std::string_view text, ExportSize& size) {
  const std::size_t cross = text.find('x');
  // In "1x2x3" the height's text is "2x3", which read_number refuses.
  const std::optional<int> width =
      cross == std::string_view::npos ? std::nullopt : read_number<int>(text.substr(0, cross));
  const std::optional<int> height =
      cross == std::string_view::npos ? std::nullopt : read_number<int>(text.substr(cross + 1));
  if (!width || !height) {
    return "WxH is expected, for example 1280x960, not \"" + shown(text) + "\"";
  }
  if (*width < screen_width || *height < screen_height || *width > largest_export_side ||
      *height > largest_export_side) {
    return "a size from 640x350 to " + std::to_string(largest_export_side) + "x" +
           std::to_string(largest_export_side) + " is expected, not \"" + shown(text) + "\"";
  }
  size = {*width, *height};
  return "";
}

}  // namespace vp
