/*
 * Writes text by its length, so it needs no terminating zero, and flushes standard output at once.
 */
#include "host/window/start_terminal.h"

#include <cstdio>

#include "host/process/terminal.h"

namespace vp {

void clear_start_terminal() {
  // Elsewhere, as in a redirected file, the escape codes would be stray bytes.
  if (!takes_escape_sequences(stdout)) return;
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
