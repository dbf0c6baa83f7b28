/*
 * Builds a message's whole line, prefix and newline included, then sends it in a single insertion.
 */
#include "host/core/user_message.h"

#include <iostream>

namespace vp {

std::string message_line(std::string_view message) {
  std::string line = "vibrated-pendulum: ";
  line += message;
  line += '\n';
  return line;
}

void tell(std::string_view message) {
  std::cerr << message_line(message) << std::flush;
}

}  // namespace vp
