#pragma once

#include <string>
#include <string_view>

namespace vp {

// What the program says of its own (a file saved, a file that could not be
// written, a host that cannot start): one line on standard error, after the
// program's name so that it stands out from a shell's or a library's lines.
std::string message_line(std::string_view message);

// Writes the line to standard error at once.
void tell(std::string_view message);

}  // namespace vp
