#include "host/gif/pixel_words.h"

#include <gtest/gtest.h>

#include <vector>

namespace vp {
namespace {

// Lengths around the word size, and changes at each byte of a word, in the
// tail and at the very ends, where a word-wise pass goes wrong first.
TEST(PixelWords, AgreeWithAPlainLoopAtEveryLengthAndPosition) {
  for (std::size_t length = 0; length <= 19; ++length) {
    for (std::size_t changed = 0; changed < length; ++changed) {
      std::vector<std::uint8_t> shown(length, 7), now(length, 7), out(length, 0);
      now[changed] = 0x80;
      if (changed + 3 < length) now[changed + 3] = 0;
      mark_unchanged(now, shown, out, 16);
      std::vector<std::uint8_t> expected(length, 16);
      expected[changed] = 0x80;
      if (changed + 3 < length) expected[changed + 3] = 0;
      EXPECT_EQ(out, expected) << length << " " << changed;
      EXPECT_EQ(shown, now);
      EXPECT_TRUE(contains(out, 0x80));
      EXPECT_FALSE(contains(out, 7));
      replace_all(out, 16, 7);
      EXPECT_EQ(out, now);
    }
  }
}

}  // namespace
}  // namespace vp
