#include "sim/pendulum.h"

#include <cstdint>

#include "real/bit_copy.h"
#include "real/power.h"
#include "real/real_arithmetic.h"
#include "real/sine_cosine.h"

namespace vp {

Pendulum::Pendulum(std::int16_t count)
    : state_count(count),
      state(count),
      stage_state(count),
      rate(count),
      k1(count),
      k2(count),
      k3(count),
      k4(count) {}

namespace {

bool same_bits(double a, double b) {
  return bit_copy<std::uint64_t>(a) == bit_copy<std::uint64_t>(b);
}

// drive_frequency^2 A, which the parameters change between frames at most.
Extended drive_factor(Pendulum& pendulum) {
  KeptRateTerms& kept = pendulum.kept;
  if (!kept.drive_factor_kept || !same_bits(kept.A, pendulum.A) ||
      !same_bits(kept.drive_frequency, pendulum.drive_frequency)) {
    Extended q = power(pendulum.drive_frequency, 2.0);
    q = q * pendulum.A;
    kept.drive_factor = q;
    kept.A = pendulum.A;
    kept.drive_frequency = pendulum.drive_frequency;
    kept.drive_factor_kept = true;
  }
  return kept.drive_factor;
}

// Equal arguments (a zero of either sign among them: the cosine is even)
// have the same cosine.
bool drive_cosine_kept_at(const KeptRateTerms& kept, Extended argument) {
  return kept.drive_cosine_kept && kept.cosine_argument == argument;
}

// The second and third stages of a step take their rates at one drive
// phase.
Extended kept_drive_cosine(Pendulum& pendulum, Extended argument) {
  KeptRateTerms& kept = pendulum.kept;
  if (!drive_cosine_kept_at(kept, argument)) {
    kept.drive_cosine = cosine(argument);
    kept.cosine_argument = argument;
    kept.drive_cosine_kept = true;
  }
  return kept.drive_cosine;
}

// rate(2) = -damping y(2) - (1 + drive_frequency^2 A cos(drive_frequency y(3))) sin(y(1)),
// formed in exactly this order and rounded once, when stored. Seen from the
// pivot, whose height is -A cos(drive_frequency tau), its acceleration
// A drive_frequency^2 cos(drive_frequency tau) adds to the unit gravity.
Extended angular_acceleration(Pendulum& pendulum) {
  const StateArray& y = pendulum.stage_state;
  const Extended p = -Extended{pendulum.damping} * y(2);
  const Extended q = drive_factor(pendulum);
  const Extended c = kept_drive_cosine(pendulum, Extended{y(3)} * pendulum.drive_frequency);
  Extended s = q * c;
  s = s + 1;
  s = s * sine(y(1));
  return p - s;
}

}  // namespace

Extended drive_cosine(const Pendulum& pendulum, Extended argument) {
  return drive_cosine_kept_at(pendulum.kept, argument) ? pendulum.kept.drive_cosine
                                                       : cosine(argument);
}

void compute_rates(Pendulum& pendulum, CheckPoints& checks) {
  checks.check_point(rates_region.step(1));
  pendulum.rate(1) = store(pendulum.stage_state(2));
  checks.check_point(rates_region.step(2));
  pendulum.rate(2) = store(angular_acceleration(pendulum));
  checks.check_point(rates_region.step(3));
  pendulum.rate(3) = store(1.0);
}

}  // namespace vp
