#pragma once

#include <cstdint>

namespace vp {

struct TextCursor {
  int row = 1;     // 1..25
  int column = 1;  // 1..81; 81: the row is full, the next character starts the next row
  friend constexpr bool operator==(TextCursor, TextCursor) = default;
};

// The text layer's state. The graphics services share it: their default
// drawing colour is text_colour, and entering the mode resets it.
struct TextState {
  TextCursor text_cursor;
  std::uint8_t text_colour = 15;

  void reset() { *this = TextState{}; }
};

}  // namespace vp
