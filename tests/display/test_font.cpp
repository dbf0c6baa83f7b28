#include "display/font_8x14.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <string_view>

namespace vp {
namespace {

constexpr int first_printable = 32;
constexpr int last_printable = 126;

bool is_empty(const Glyph& glyph) {
  return std::ranges::all_of(glyph, [](std::uint8_t bits) { return bits == 0; });
}

int lowest_lit_row(const Glyph& glyph) {
  for (int row = glyph_height - 1; row >= 0; --row) {
    if (glyph[static_cast<std::size_t>(row)] != 0) return row;
  }
  return -1;
}

int highest_lit_row(const Glyph& glyph) {
  for (int row = 0; row < glyph_height; ++row) {
    if (glyph[static_cast<std::size_t>(row)] != 0) return row;
  }
  return -1;
}

std::string printable_name(int code) {
  return "'" + std::string(1, static_cast<char>(code)) + "'";
}

// Reading the screen back into text maps a cell's pixels to the one character
// with that glyph, so two equal glyphs, or a second empty one, would make the
// read-back ambiguous.
TEST(Font, EveryGlyphIsDistinctAndOnlyTheBlankIsEmpty) {
  std::map<Glyph, std::string> owner_of;
  owner_of[placeholder_glyph()] = "the placeholder";
  for (int code = first_printable; code <= last_printable; ++code) {
    const Glyph& glyph = glyph_for(static_cast<std::uint8_t>(code));
    const auto [existing, inserted] = owner_of.emplace(glyph, printable_name(code));
    EXPECT_TRUE(inserted) << printable_name(code) << " looks like " << existing->second;
    EXPECT_EQ(is_empty(glyph), code == ' ') << printable_name(code);
  }
  EXPECT_FALSE(is_empty(placeholder_glyph()));
}

TEST(Font, CodesWithoutAGlyphShowThePlaceholder) {
  for (int code = 0; code < 256; ++code) {
    if (code >= first_printable && code <= last_printable) continue;
    EXPECT_EQ(glyph_for(static_cast<std::uint8_t>(code)), placeholder_glyph()) << "code " << code;
  }
}

TEST(Font, LettersShareOneBaselineAndOnlyGJPQYDescend) {
  constexpr std::string_view descenders = "gjpqy";
  constexpr int baseline_row = 10;
  for (int code = first_printable; code <= last_printable; ++code) {
    const char character = static_cast<char>(code);
    const bool letter =
        (character >= 'a' && character <= 'z') || (character >= 'A' && character <= 'Z');
    const bool digit = character >= '0' && character <= '9';
    if (!letter && !digit) continue;
    const Glyph& glyph = glyph_for(static_cast<std::uint8_t>(code));
    if (descenders.find(character) != std::string_view::npos) {
      EXPECT_GT(lowest_lit_row(glyph), baseline_row) << printable_name(code);
    } else {
      EXPECT_EQ(lowest_lit_row(glyph), baseline_row) << printable_name(code);
    }
    if ((character >= 'A' && character <= 'Z') || digit) {
      EXPECT_EQ(highest_lit_row(glyph), 2) << printable_name(code);
    }
  }
}

// The eighth pixel column is the gap between neighbouring characters; only
// the underscore runs through it, so that a row of them joins up.
TEST(Font, OnlyTheUnderscoreReachesTheLastPixelColumn) {
  for (int code = first_printable; code <= last_printable; ++code) {
    const Glyph& glyph = glyph_for(static_cast<std::uint8_t>(code));
    const bool reaches =
        std::ranges::any_of(glyph, [](std::uint8_t bits) { return (bits & 1u) != 0; });
    EXPECT_EQ(reaches, code == '_') << printable_name(code);
  }
}

// Seen across the middle row: the zero carries a dot, the O is round and empty.
TEST(Font, ZeroIsDottedAndTheLetterOIsNot) {
  EXPECT_EQ(glyph_for('0')[6], 0b0101'0100);
  EXPECT_EQ(glyph_for('O')[6], 0b1000'0010);
}

}  // namespace
}  // namespace vp
