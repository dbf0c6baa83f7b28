/*
 * Turns a sweep's columns into CSV text, one row for each angle; settings.continued decides both
 * the header and the row form, so the two agree on the branch field.
 */
#include "sweep/sweep_points.h"

#include <cstdio>

namespace vp {
namespace {

// The program never changes the C locale, so the decimal point is always ".".
std::string point_line(double A, double angle, const char* branch) {
  // A double at 17 significant digits takes at most 24 characters, so two of them with commas,
  // "falling" and the newline need 58 of the 96.
  char line[96];
  const int length = std::snprintf(line, sizeof line, "%.17g,%.17g%s%s\n", A, angle,
                                   branch[0] != '\0' ? "," : "", branch);
  return std::string(line, static_cast<std::size_t>(length));
}

const char* branch_name(const SweepSettings& settings, const SweepColumn& column) {
  if (!settings.continued) return "";
  return column.downward ? "falling" : "rising";
}

}  // namespace

std::string sweep_points_csv(const SweepSettings& settings, std::span<const SweepColumn> columns) {
  std::string text = settings.continued ? "A,angle,branch\n" : "A,angle\n";
  for (const SweepColumn& column : columns) {
    for (const double angle : column.angles) {
      text += point_line(column.A, angle, branch_name(settings, column));
    }
  }
  return text;
}

}  // namespace vp
