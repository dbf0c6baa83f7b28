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

// Table points a = i/128, i = 1..100, cover [1/128, pi/4].
constexpr int table_steps = 128;
constexpr int table_last = 100;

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
  print_sine_cosine_constants(fast_bits);
  std::printf("\n");
  print_sine_cosine_constants(accurate_bits);
  std::printf("\n");
  print_power_constants();
  std::printf("\n}  // namespace vp::elementary_constants\n");
  return 0;
}
