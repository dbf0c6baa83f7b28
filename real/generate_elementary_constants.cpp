// Writes real/elementary_constants.h to standard output: every constant the
// sine, cosine and power need, computed with MPFR at 1,000 bits and rounded
// to nearest at the width it is used with. Run by hand after changing this
// file (the target generate_elementary_constants); a test checks the
// committed header against this output.
#include <gmp.h>
#include <mpfr.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr mpfr_prec_t working_precision = 1000;

// The widths of the two evaluation paths (fast, accurate) and of 2/pi.
constexpr int fast_bits = 128;
constexpr int accurate_bits = 256;
constexpr int two_over_pi_bits = 384;

// The accurate path's table points a = i/128, i = 1..100, cover [1/128, pi/4].
constexpr int table_steps = 128;
constexpr int table_last = 100;

// The fast path's: a = i/256, i = 1..201, the nearest to every reduced
// argument from 2^-9 to pi/4 + 2^-30 (its reduction may pick the multiple of
// pi/2 one off right next to a half-way point).
constexpr int fast_table_steps = 256;
constexpr int fast_table_last = 201;
// It subtracts k pi/2, k below 2^31, with pi/2 to 2^-192: within 2^-162.
constexpr int fast_half_pi_bits = 192;
// Its series take v = z^2 <= 2^-18 as v 2^81 in one word (at most 2^63), so
// a word times it loses 17 bits of scale: each coefficient of a 64-bit tail
// is scaled 2^17 less than the one before, the first as high as it fits.
constexpr int fast_square_log2_scale = 81;
constexpr int fast_tail_scale_step = fast_square_log2_scale - 64;
constexpr int fast_tail_terms = 3;

// The offsets from a table point and the small arguments are below 2^-7, so
// the polynomials are evaluated at v = z^2 below 2^-14.
constexpr int log2_largest_offset = -7;
constexpr int log2_largest_square = 2 * log2_largest_offset;

// Each path's budget for a series' share of the absolute error of sin z and
// 1 - cos z: 2^-(W - 24) at the working width W, 2^24 units of its last place.
constexpr int budget_margin_bits = 24;

// The power's 2^g takes one factor 2^(2^-i) per bit of g.
constexpr int exp2_factor_count = fast_bits;

class Real {
 public:
  Real() { mpfr_init2(value_, working_precision); }
  ~Real() { mpfr_clear(value_); }
  Real(const Real&) = delete;
  Real& operator=(const Real&) = delete;
  mpfr_ptr get() { return value_; }

 private:
  mpfr_t value_;
};

// The words of round(value 2^bits), most significant first, as the literal of
// a std::array; value must lie in [0, 1) and stay below 1 when rounded.
std::string words_of(mpfr_ptr value, int bits) {
  Real scaled;
  mpfr_mul_2si(scaled.get(), value, bits, MPFR_RNDN);
  mpfr_rint(scaled.get(), scaled.get(), MPFR_RNDN);
  mpz_t integer;
  mpz_init(integer);
  mpfr_get_z(integer, scaled.get(), MPFR_RNDN);
  if (mpz_sgn(integer) < 0 || mpz_sizeinbase(integer, 2) > static_cast<std::size_t>(bits)) {
    std::fprintf(stderr, "a constant does not fit in %d bits below the point\n", bits);
    std::exit(1);
  }
  std::string text = "{";
  mpz_t word;
  mpz_init(word);
  for (int shift = bits - 64; shift >= 0; shift -= 64) {
    mpz_fdiv_q_2exp(word, integer, static_cast<mp_bitcnt_t>(shift));
    mpz_fdiv_r_2exp(word, word, 64);
    char hex[32];
    gmp_snprintf(hex, sizeof hex, "0x%016Zx", word);
    text += hex;
    if (shift != 0) text += ", ";
  }
  mpz_clear(word);
  mpz_clear(integer);
  return text + "}";
}

void print_constant(const char* name, mpfr_ptr value, int bits) {
  std::printf("inline constexpr std::array<std::uint64_t, %d> %s_%d%s;\n", bits / 64, name, bits,
              words_of(value, bits).c_str());
}

void print_list(const char* name, int bits, int count,
                const std::function<void(mpfr_ptr, int)>& element) {
  std::printf("inline constexpr std::array<std::array<std::uint64_t, %d>, %d> %s_%d{{\n", bits / 64,
              count, name, bits);
  for (int i = 0; i < count; ++i) {
    Real value;
    element(value.get(), i);
    std::printf("    %s,\n", words_of(value.get(), bits).c_str());
  }
  std::printf("}};\n");
}

void reciprocal_factorial(mpfr_ptr value, int n) {
  mpfr_fac_ui(value, static_cast<unsigned long>(n), MPFR_RNDN);
  mpfr_ui_div(value, 1, value, MPFR_RNDN);
}

// A series c_0 - v (c_1 - v (c_2 - ...)) of 1/(2n + first)! whose value is
// multiplied by 2^-weight at most before it reaches sin z or 1 - cos z: its
// own error may then be 2^(weight - W + 24). Half of that goes to the tail
// (alternating and decreasing, so below its first term c_K v^K) and half to
// the terms from `wide` on, summed at half the width: each such step is
// within 4 units of the half width, and their sum is multiplied by v^wide.
struct SeriesShape {
  int terms;
  int wide;
};

SeriesShape series_shape(int first, int weight, int bits) {
  const int log2_tolerance = weight - bits + budget_margin_bits - 2;  // a quarter each
  SeriesShape shape{0, 0};
  for (int count = 1; shape.terms == 0; ++count) {
    Real tail;
    reciprocal_factorial(tail.get(), 2 * count + first);
    mpfr_mul_2si(tail.get(), tail.get(), log2_largest_square * count - log2_tolerance, MPFR_RNDN);
    if (mpfr_cmp_ui(tail.get(), 1) <= 0) shape.terms = count;
  }
  // 4 h v^wide <= tolerance, h = 2^-(W/2).
  while (2 - bits / 2 + log2_largest_square * shape.wide > log2_tolerance) ++shape.wide;
  return shape;
}

void print_series(const char* name, int first, int weight, int bits) {
  const SeriesShape shape = series_shape(first, weight, bits);
  std::printf("inline constexpr std::size_t %s_wide_terms_%d = %d;\n", name, bits, shape.wide);
  print_list(name, bits, shape.terms,
             [first](mpfr_ptr value, int n) { reciprocal_factorial(value, 2 * n + first); });
}

void print_sine_cosine_constants(int bits) {
  Real pi;
  mpfr_const_pi(pi.get(), MPFR_RNDN);
  mpfr_div_2ui(pi.get(), pi.get(), 2, MPFR_RNDN);
  print_constant("pi_over_four", pi.get(), bits);
  print_list("sine_table", bits, table_last, [](mpfr_ptr value, int i) {
    mpfr_set_si(value, i + 1, MPFR_RNDN);
    mpfr_div_si(value, value, table_steps, MPFR_RNDN);
    mpfr_sin(value, value, MPFR_RNDN);
  });
  print_list("cosine_table", bits, table_last, [](mpfr_ptr value, int i) {
    mpfr_set_si(value, i + 1, MPFR_RNDN);
    mpfr_div_si(value, value, table_steps, MPFR_RNDN);
    mpfr_cos(value, value, MPFR_RNDN);
  });
  // (1 - cos z) / z^2 and (z - sin z) / z^3 as series in v = z^2: the
  // first reaches 1 - cos z times v, the second sin z times z v.
  print_series("one_minus_cosine_series", 2, -log2_largest_square, bits);
  print_series("sine_remainder_series", 3, -log2_largest_square - log2_largest_offset, bits);
}

// The fast table, sin a and cos a interleaved, so that one look-up reads
// one 32-byte stretch.
void print_fast_table() {
  std::printf(
      "inline constexpr std::array<std::array<std::uint64_t, 4>, %d> fast_sine_cosine_table{{\n",
      fast_table_last);
  for (int i = 1; i <= fast_table_last; ++i) {
    Real sine, cosine;
    mpfr_set_si(sine.get(), i, MPFR_RNDN);
    mpfr_div_si(sine.get(), sine.get(), fast_table_steps, MPFR_RNDN);
    mpfr_cos(cosine.get(), sine.get(), MPFR_RNDN);
    mpfr_sin(sine.get(), sine.get(), MPFR_RNDN);
    std::string words = words_of(sine.get(), fast_bits);
    words.pop_back();
    std::printf("    %s, %s,\n", words.c_str(),
                words_of(cosine.get(), fast_bits).substr(1).c_str());
  }
  std::printf("}};\n");
}

// The tail sum_n (-1)^n v^n / (2n + first)!, n below fast_tail_terms, as
// 64-bit coefficients scaled as above, printed with the scale of the first.
void print_fast_tail(const char* name, int first) {
  Real value;
  reciprocal_factorial(value.get(), first);
  const int scale = 64 - static_cast<int>(mpfr_get_exp(value.get()));
  std::printf("inline constexpr int %s_log2_scale = %d;\n", name, scale);
  std::printf("inline constexpr std::array<std::uint64_t, %d> %s{", fast_tail_terms, name);
  for (int n = 0; n < fast_tail_terms; ++n) {
    reciprocal_factorial(value.get(), 2 * n + first);
    mpfr_mul_2si(value.get(), value.get(), scale - fast_tail_scale_step * n - 64, MPFR_RNDN);
    const std::string word = words_of(value.get(), 64);
    std::printf("%s%s", n == 0 ? "" : ", ", word.substr(1, word.size() - 2).c_str());
  }
  std::printf("};\n");
}

void print_fast_constants() {
  Real value;
  mpfr_const_pi(value.get(), MPFR_RNDN);
  mpfr_div_2ui(value.get(), value.get(), 1, MPFR_RNDN);
  mpfr_sub_ui(value.get(), value.get(), 1, MPFR_RNDN);
  print_constant("half_pi_fraction", value.get(), fast_half_pi_bits);
  print_fast_table();
  mpfr_set_ui(value.get(), 1, MPFR_RNDN);
  mpfr_div_ui(value.get(), value.get(), 6, MPFR_RNDN);
  print_constant("one_sixth", value.get(), fast_bits);
  std::printf("inline constexpr int fast_square_log2_scale = %d;\n", fast_square_log2_scale);
  // 1 - cos z = v/2 - v^2 (1/4! - v/6! + ...), z - sin z = z v (1/6 - v (1/5! - ...)).
  print_fast_tail("one_minus_cosine_tail", 4);
  print_fast_tail("sine_remainder_tail", 5);
}

void print_power_constants() {
  print_list("exp2_factor_minus_one", fast_bits, exp2_factor_count, [](mpfr_ptr value, int i) {
    mpfr_set_ui(value, 1, MPFR_RNDN);
    mpfr_div_2ui(value, value, static_cast<unsigned long>(i + 1), MPFR_RNDN);
    mpfr_exp2(value, value, MPFR_RNDN);
    mpfr_sub_ui(value, value, 1, MPFR_RNDN);
  });
}

}  // namespace

int main() {
  std::printf(
      "// Generated by real/generate_elementary_constants.cpp (MPFR, 1,000 bits, each\n"
      "// constant rounded to nearest at its width); do not edit by hand.\n"
      "// clang-format off\n"
      "#pragma once\n\n#include <array>\n#include <cstddef>\n#include <cstdint>\n\n"
      "namespace vp::elementary_constants {\n\n");
  Real two_over_pi;
  mpfr_const_pi(two_over_pi.get(), MPFR_RNDN);
  mpfr_ui_div(two_over_pi.get(), 2, two_over_pi.get(), MPFR_RNDN);
  print_constant("two_over_pi", two_over_pi.get(), two_over_pi_bits);
  std::printf("\n");
  print_fast_constants();
  std::printf("\n");
  print_sine_cosine_constants(accurate_bits);
  std::printf("\n");
  print_power_constants();
  std::printf("\n}  // namespace vp::elementary_constants\n");
  return 0;
}
