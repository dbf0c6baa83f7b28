/*
 * Turns a float into its expected readout text: special values return early, the rest are rounded
 * to seven digits and then laid out plainly or with an exponent.
 */
#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace vp::reference {

// The readout's text built the long way round, from the sixteen correctly
// rounded digits printf gives, so that format_number's own arithmetic has
// something independent to be checked against.
inline std::string number_text(float value) {
  const auto bits = std::bit_cast<std::uint32_t>(value);
  // The sign comes from the top bit, so NaNs have one too; negative zero still gets a space.
  const std::string sign = (bits >> 31) != 0 && value != 0.0f ? "-" : " ";
  if (std::isinf(value)) return sign + "1.#INF";
  if (std::isnan(value)) return sign + (bits == 0xFFC00000u ? "1.#IND" : "1.#NAN");
  if (value == 0.0f) return " 0";

  char printed[40];
  std::snprintf(printed, sizeof printed, "%.15e", std::fabs(static_cast<double>(value)));
  const std::string sixteen = std::string(1, printed[0]) + std::string(printed + 2, 15);
  // k counts the digits before the decimal point: 0.25 prints as 2.5...e-01, so k = 0.
  const int k = std::atoi(std::strchr(printed, 'e') + 1) + 1;

  std::string digits = sixteen.substr(0, 7);
  int p = k;
  // Rounds half up on the eighth digit, carrying through nines. 0.01f prints as
  // 9.999999776482582e-03 with k = -2; all seven nines roll over, leaving the digit 1 with p = -1,
  // which comes out as .01.
  if (sixteen[7] >= '5') {
    int i = 6;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') {
      digits[static_cast<std::size_t>(i)] = '0';
      --i;
    }
    if (i < 0) {
      digits = "1";
      p = k + 1;
    } else {
      ++digits[static_cast<std::size_t>(i)];
    }
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  const int n = static_cast<int>(digits.size());

  std::string body;
  // The plain form allows at most seven places on either side of the point; 1e7 has p = 8 and
  // becomes 1E+07.
  if (p <= 7 && n - p <= 7) {
    if (p <= 0) {
      body = "." + std::string(static_cast<std::size_t>(-p), '0') + digits;
    } else if (p < n) {
      body = digits.substr(0, static_cast<std::size_t>(p)) + "." +
             digits.substr(static_cast<std::size_t>(p));
    } else {
      body = digits + std::string(static_cast<std::size_t>(p - n), '0');
    }
  } else {
    body = digits.substr(0, 1);
    if (n > 1) body += "." + digits.substr(1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "E%c%02d", p - 1 < 0 ? '-' : '+', std::abs(p - 1));
    body += exponent;
  }
  return sign + body;
}

}  // namespace vp::reference
