#pragma once

#include <cstdio>

// The terminal or console behind the standard streams: one source file per
// platform (terminal_posix.cpp, terminal_windows.cpp).
namespace vp {

// Bytes pass through standard input, output and error unchanged: Windows' C
// library would otherwise turn "\n" into "\r\n" and stop reading at a ^Z.
void use_binary_standard_streams();

// Whether stream is a terminal that takes a VT100's escape sequences
// (clearing the screen, erasing a line): every terminal on POSIX; on
// Windows a console that can be switched to them (Windows 10 and later).
bool takes_escape_sequences(std::FILE* stream);

}  // namespace vp
