#include "host/window/start_terminal.h"

#include <unistd.h>

#include <cstdio>

namespace vp {

void clear_start_terminal() {
  if (isatty(STDOUT_FILENO) == 0) return;
  std::fputs("\x1b[H\x1b[2J", stdout);
  std::fflush(stdout);
}

void write_start_terminal(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void copy_to_standard_error(std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
}

}  // namespace vp
