/*
 * Answers for POSIX, where isatty alone decides about escape sequences.
 */
#include <unistd.h>

#include "host/process/terminal.h"

namespace vp {

void use_binary_standard_streams() {}

bool takes_escape_sequences(std::FILE* stream) {
  return isatty(fileno(stream)) != 0;
}

}  // namespace vp
