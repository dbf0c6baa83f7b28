#pragma once
// The experiment's starting values as options: their names, ranges and
// help, and the one check of a value, shared by the command line and the
// page's address so that both accept the same texts and refuse the rest
// with the same words.

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "motion/start_values.h"

namespace vp {

struct StartOption {
  const char* name;  // as on the command line: "--amplitude"
  double StartValues::*value;
  // The range as the help and the messages say it; the bounds are read
  // from these texts, so that what is said is what is checked.
  const char* lowest;
  const char* highest;
  const char* description;
};

std::span<const StartOption> start_options();

// The name without its dashes, as the page's address gives it.
std::string_view address_name(const StartOption& option);

// A real is written one way: decimal, an optional minus, no blanks, no
// plus, no hexadecimal, and finite; the whole text must be the number.
std::optional<double> read_real(std::string_view text);

// Sets the option's value from `text`; returns an empty string, or what is
// wrong with the text.
std::string set_start_value(const StartOption& option, std::string_view text, StartValues& start);

}  // namespace vp
