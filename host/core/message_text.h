#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace vp {

// Words taken from a script or the command line, as they may appear in a
// message on a terminal: a control byte would act on the terminal (an escape
// sequence, a carriage return that overprints the message) and a huge word
// would bury it, so control bytes are shown as \xHH and long words are cut.
inline constexpr std::size_t longest_shown_word = 100;
std::string shown(std::string_view word);

bool has_control_character(std::string_view text);

}  // namespace vp
