/*
 * Makes a word fit for a message by cutting it first and escaping its control bytes afterwards, so
 * the escapes can make the result longer than the limit.
 */
#include "host/core/message_text.h"

#include <algorithm>
#include <array>

namespace vp {

namespace {

bool is_control(char byte) {
  // Where plain char is signed, bytes from 0x80 up would be negative and pass as below 0x20.
  const auto code = static_cast<unsigned char>(byte);
  return code < 0x20 || code == 0x7f;
}

// The cut never splits a UTF-8 sequence: it backs up over continuation bytes.
std::size_t cut_position(std::string_view word) {
  // word[end] is the first byte dropped, so the word must be longer than the limit. A two-byte
  // character at bytes 99 and 100 moves the cut to 99.
  std::size_t end = longest_shown_word;
  while (end > 0 && (static_cast<unsigned char>(word[end]) & 0xc0) == 0x80) --end;
  return end;
}

}  // namespace

std::string shown(std::string_view word) {
  const bool cut = word.size() > longest_shown_word;
  const std::string_view kept = cut ? word.substr(0, cut_position(word)) : word;
  std::string text;
  for (const char byte : kept) {
    if (!is_control(byte)) {
      text += byte;
      continue;
    }
    constexpr std::array<char, 16> hex_digits{'0', '1', '2', '3', '4', '5', '6', '7',
                                              '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};
    const auto code = static_cast<unsigned char>(byte);
    text += "\\x";
    text += hex_digits[code >> 4];
    text += hex_digits[code & 0xf];
  }
  if (cut) text += "... (" + std::to_string(word.size()) + " bytes)";
  return text;
}

bool has_control_character(std::string_view text) {
  // Not ranges::any_of: the web page's compiler lacks it.
  return std::any_of(text.begin(), text.end(), is_control);
}

}  // namespace vp
