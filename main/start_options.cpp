#include "main/start_options.h"

#include <array>
#include <cmath>
#include <cstdlib>

#include "host/core/message_text.h"

namespace vp {
namespace {

// The ranges keep the motion one that the program's fixed time step
// follows: A up to the clamp's 0.55, at least 20 steps to a drive period, a
// damped motion that the steps do not outrun.
constexpr std::array<StartOption, 5> options{{
    {"--amplitude", &StartValues::A, "0", "0.55",
     "The drive amplitude A at the start, in pendulum lengths; a and b still change it"},
    {"--angle", &StartValues::angle, "-10", "10",
     "The angle at the start, in radians from hanging straight down (positive: the bob to the "
     "right)"},
    {"--velocity", &StartValues::angular_velocity, "-100", "100",
     "The angular velocity at the start, in radians per unit of time"},
    {"--damping", &StartValues::damping, "0", "100",
     "The damping D: D times the angular velocity is taken off its rate of change"},
    {"--drive-frequency", &StartValues::drive_frequency, "0.01", "100",
     "The pivot's angular frequency; 1 is that of the undriven small swing"},
}};

bool is_real_character(char c) {
  return (c >= '0' && c <= '9') || c == '.' || c == 'e' || c == 'E' || c == '-' || c == '+';
}

}  // namespace

std::span<const StartOption> start_options() {
  return options;
}

std::string_view address_name(const StartOption& option) {
  return std::string_view(option.name).substr(2);
}

// strtod, not from_chars, since the page's standard library has no
// from_chars for reals; the characters are checked first, so that strtod's
// extras (blanks, a leading plus, hexadecimal, "inf") are refused as
// from_chars refuses them.
std::optional<double> read_real(std::string_view text) {
  if (text.empty() || text.front() == '+') return std::nullopt;
  for (const char c : text) {
    if (!is_real_character(c)) return std::nullopt;
  }
  const std::string whole(text);
  char* stop = nullptr;
  const double value = std::strtod(whole.c_str(), &stop);
  if (stop != whole.c_str() + whole.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

std::string set_start_value(const StartOption& option, std::string_view text, StartValues& start) {
  const double lowest = *read_real(option.lowest), highest = *read_real(option.highest);
  const std::optional<double> number = read_real(text);
  if (!number || *number < lowest || *number > highest) {
    return std::string("a number from ") + option.lowest + " to " + option.highest +
           " is expected, not \"" + shown(text) + "\"";
  }
  start.*option.value = *number;
  return "";
}

}  // namespace vp
