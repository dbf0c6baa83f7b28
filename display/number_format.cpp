#include "display/number_format.h"

#include <array>
#include <bit>
#include <cstdint>
#include <string_view>

#include "display/text.h"
#include "real/bit_copy.h"
#include "real/uint128.h"

namespace vp {
namespace {

constexpr std::uint64_t ten_to_the_10 = 10'000'000'000;
constexpr std::uint64_t ten_to_the_17 = 100'000'000'000'000'000;
constexpr std::uint32_t ten_to_the_7 = 10'000'000;

// The magnitude of a finite, non-zero single: significand × 2^binary_exponent, exactly.
struct BinaryValue {
  std::uint32_t significand;
  int binary_exponent;
};

// floor(magnitude × 10^(17 − k)): the magnitude's first 17 decimal digits as
// an integer, with k the place of the decimal point, magnitude = 0.d1 d2 … × 10^k.
struct SeventeenDigits {
  std::uint64_t digits;
  int k;
};

// Display digit form: the magnitude taken as 0.d1 … dn × 10^p, with the n
// digits (no trailing zero) held as one integer.
struct DisplayDigits {
  std::uint32_t digits;
  int n;
  int p;
};

// Powers of five up to 5^62 need 144 bits; three limbs, least significant first.
using WideInteger = std::array<std::uint64_t, 3>;

constexpr WideInteger times(const WideInteger& value, std::uint32_t factor) {
  WideInteger product{};
  Uint128 carry = 0;
  for (std::size_t i = 0; i < value.size(); ++i) {
    carry += wide_product(value[i], factor);
    product[i] = static_cast<std::uint64_t>(carry);
    carry >>= 64;
  }
  return product;
}

// The largest scale is 10^62, for the smallest subnormal when k is estimated
// one too low.
constexpr int largest_scale = 62;

constexpr auto powers_of_five = [] {
  std::array<WideInteger, largest_scale + 1> powers{};
  powers[0] = {1, 0, 0};
  for (std::size_t i = 1; i < powers.size(); ++i) powers[i] = times(powers[i - 1], 5);
  return powers;
}();

// The low 64 bits of value / 2^shift, for shift below 128.
std::uint64_t shifted_right(const WideInteger& value, int shift) {
  const auto word = static_cast<std::size_t>(shift / 64);
  const int bit = shift % 64;
  std::uint64_t low = value[word] >> bit;
  if (bit != 0) low |= value[word + 1] << (64 - bit);
  return low;
}

// floor(significand × 2^binary_exponent × 10^scale), exactly, for a result below 2^64.
std::uint64_t scaled_floor(BinaryValue value, int scale) {
  const int binary_shift = value.binary_exponent + scale;
  if (scale >= 0) {
    // × 5^scale × 2^(binary_exponent + scale)
    const WideInteger product =
        times(powers_of_five[static_cast<std::size_t>(scale)], value.significand);
    if (binary_shift >= 0) return product[0] << binary_shift;
    return shifted_right(product, -binary_shift);
  }
  // Only magnitudes of 10^17 and more get here; their binary exponent is at
  // least 33, so 2^(binary_exponent + scale) is an integer and the dividend
  // stays below 2^110.
  const Uint128 dividend = static_cast<Uint128>(value.significand) << binary_shift;
  const WideInteger& divisor = powers_of_five[static_cast<std::size_t>(-scale)];
  return static_cast<std::uint64_t>(dividend / divisor[0]);
}

SeventeenDigits first_seventeen_digits(BinaryValue value) {
  // With 2^top <= magnitude < 2^(top + 1), 10^(k − 1) <= 2^top gives k, or k
  // one too low; 78913 / 2^18 is log10(2) close enough for every top here.
  const int top = value.binary_exponent + static_cast<int>(std::bit_width(value.significand)) - 1;
  int k = ((top * 78913) >> 18) + 1;
  std::uint64_t digits = scaled_floor(value, 17 - k);
  if (digits >= ten_to_the_17) {
    digits /= 10;  // floor(floor(x) / 10) is floor(x / 10)
    ++k;
  }
  return {digits, k};
}

// The long form keeps 16 digits rounded to nearest; the display keeps seven,
// raised by one when the long form's eighth digit is 5 or more. With X the
// first 17 digits, the long form is round(X / 10), and the seven digits are
// floor((round(X / 10) + 5·10^8) / 10^9) = floor((X + 5000000005) / 10^10).
// How a tie of the long form is broken never matters: it changes the eighth
// digit only when the eighth to sixteenth digits are a 4 and eight 9s, and an
// odd last digit rounds up under ties-to-even as well.
DisplayDigits round_to_seven_digits(SeventeenDigits long_form) {
  auto digits = static_cast<std::uint32_t>((long_form.digits + 5'000'000'005) / ten_to_the_10);
  int p = long_form.k;
  if (digits == ten_to_the_7) {  // the carry went through d1: 1000000, one place up
    digits /= 10;
    ++p;
  }
  int n = 7;
  while (digits % 10 == 0) {
    digits /= 10;
    --n;
  }
  return {digits, n, p};
}

bool plain_form_fits(const DisplayDigits& number) {
  return number.p <= 7 && number.n - number.p <= 7;
}

using DigitCharacters = std::array<char, 7>;

// Filled in place, as is the text below, rather than returned: a small array
// comes back in a register, so the characters written one at a time would be
// read back a word at a time, and the processor stalls on every such read.
void fill_digit_characters(const DisplayDigits& number, DigitCharacters& characters) {
  std::uint32_t rest = number.digits;
  for (int i = number.n - 1; i >= 0; --i) {
    characters[static_cast<std::size_t>(i)] = static_cast<char>('0' + rest % 10);
    rest /= 10;
  }
}

void append_zeros(NumberText& text, int count) {
  for (int i = 0; i < count; ++i) text.append('0');
}

void append_digits(NumberText& text, const DigitCharacters& digits, int from, int to) {
  for (int i = from; i < to; ++i) text.append(digits[static_cast<std::size_t>(i)]);
}

void append_plain_body(NumberText& text, const DisplayDigits& number) {
  DigitCharacters digits{};
  fill_digit_characters(number, digits);
  if (number.p <= 0) {
    text.append('.');
    append_zeros(text, -number.p);
    append_digits(text, digits, 0, number.n);
  } else if (number.p < number.n) {
    append_digits(text, digits, 0, number.p);
    text.append('.');
    append_digits(text, digits, number.p, number.n);
  } else {
    append_digits(text, digits, 0, number.n);
    append_zeros(text, number.p - number.n);
  }
}

void append_exponent_body(NumberText& text, const DisplayDigits& number) {
  DigitCharacters digits{};
  fill_digit_characters(number, digits);
  text.append(digits[0]);
  if (number.n > 1) {
    text.append('.');
    append_digits(text, digits, 1, number.n);
  }
  const int exponent = number.p - 1;
  const int magnitude = exponent < 0 ? -exponent : exponent;
  text.append('E');
  text.append(exponent < 0 ? '-' : '+');
  text.append(static_cast<char>('0' + magnitude / 10));
  text.append(static_cast<char>('0' + magnitude % 10));
}

void append_text(NumberText& text, std::string_view body) {
  for (const char character : body) text.append(character);
}

// The default not-a-number: sign set, only the top fraction bit set.
constexpr std::uint32_t indefinite_bits = 0xFFC0'0000;

// Any other not-a-number, a signalling one included, reads as a quiet one.
std::string_view non_finite_body(std::uint32_t bits) {
  if ((bits & 0x007F'FFFF) == 0) return "1.#INF";
  if (bits == indefinite_bits) return "1.#IND";
  return "1.#NAN";
}

void append_number(NumberText& text, float value) {
  const auto bits = bit_copy<std::uint32_t>(value);
  const bool sign_bit = (bits >> 31) != 0;
  const auto exponent_field = static_cast<int>((bits >> 23) & 0xFF);
  const std::uint32_t fraction = bits & 0x007F'FFFF;

  const bool zero = exponent_field == 0 && fraction == 0;
  text.append(sign_bit && !zero ? '-' : ' ');
  if (zero) {
    text.append('0');
  } else if (exponent_field == 0xFF) {
    append_text(text, non_finite_body(bits));
  } else {
    const BinaryValue magnitude = exponent_field == 0
                                      ? BinaryValue{fraction, -149}
                                      : BinaryValue{fraction | 0x0080'0000, exponent_field - 150};
    const DisplayDigits number = round_to_seven_digits(first_seventeen_digits(magnitude));
    if (plain_form_fits(number)) {
      append_plain_body(text, number);
    } else {
      append_exponent_body(text, number);
    }
  }
}

}  // namespace

NumberText format_number(float value) {
  NumberText text;
  append_number(text, value);
  return text;
}

std::size_t print_number_line(Text& text, float value) {
  NumberText line;
  append_number(line, value);
  line.append(' ');
  text.print_line(line.text());
  return line.length;
}

}  // namespace vp
