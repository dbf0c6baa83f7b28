#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vp {

class Text;

// The text of one number: a sign place and a body of at most seven
// significant digits. Held in place, so that formatting never allocates.
struct NumberText {
  static constexpr std::size_t capacity = 14;
  std::array<char, capacity> characters{};
  std::uint8_t length = 0;

  std::string_view text() const { return {characters.data(), length}; }
  void append(char character) { characters[length++] = character; }
};

// The sign character (blank or minus) and the body, without the trailing
// blank that print_number_line adds.
NumberText format_number(float value);

// Sign, body and one blank, placed and ended exactly as print_line places a
// string of those characters. Returns how many characters that was, for a
// caller that keeps track of how far its texts reached.
std::size_t print_number_line(Text& text, float value);

}  // namespace vp
