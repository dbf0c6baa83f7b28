#include "host/gif/pixel_words.h"

#include <cstring>

namespace vp {

namespace {

constexpr std::size_t word_size = sizeof(std::uint64_t);

constexpr std::uint64_t each_byte(std::uint8_t value) {
  return 0x0101010101010101ull * value;
}

std::uint64_t load(const std::uint8_t* bytes) {
  std::uint64_t word;
  std::memcpy(&word, bytes, word_size);
  return word;
}

void store(std::uint8_t* bytes, std::uint64_t word) {
  std::memcpy(bytes, &word, word_size);
}

// 0xFF in each byte that is not zero, 0 in the others. Adding 0x7F to the
// low seven bits carries into the top bit exactly when one of them is set;
// or-ing the byte itself adds the top bit's own case. No carry crosses bytes.
constexpr std::uint64_t nonzero_bytes(std::uint64_t word) {
  const std::uint64_t top = (((word & each_byte(0x7F)) + each_byte(0x7F)) | word) & each_byte(0x80);
  return (top >> 7) * 0xFF;
}

static_assert(nonzero_bytes(0x00FF7F0180000100ull) == 0x00FFFFFFFF00FF00ull);

// Each byte from `a` where `choose_a` is 0xFF, from `b` where it is 0.
constexpr std::uint64_t select(std::uint64_t choose_a, std::uint64_t a, std::uint64_t b) {
  return (a & choose_a) | (b & ~choose_a);
}

}  // namespace

void mark_unchanged(std::span<const std::uint8_t> now, std::span<std::uint8_t> shown,
                    std::span<std::uint8_t> out, std::uint8_t marker) {
  std::size_t x = 0;
  for (; x + word_size <= now.size(); x += word_size) {
    const std::uint64_t pixels = load(&now[x]);
    store(&out[x], select(nonzero_bytes(pixels ^ load(&shown[x])), pixels, each_byte(marker)));
    store(&shown[x], pixels);
  }
  for (; x < now.size(); ++x) {
    out[x] = now[x] != shown[x] ? now[x] : marker;
    shown[x] = now[x];
  }
}

bool contains(std::span<const std::uint8_t> pixels, std::uint8_t colour) {
  std::size_t x = 0;
  for (; x + word_size <= pixels.size(); x += word_size) {
    if (nonzero_bytes(load(&pixels[x]) ^ each_byte(colour)) != ~std::uint64_t{0}) return true;
  }
  for (; x < pixels.size(); ++x) {
    if (pixels[x] == colour) return true;
  }
  return false;
}

void replace_all(std::span<std::uint8_t> pixels, std::uint8_t from, std::uint8_t to) {
  std::size_t x = 0;
  for (; x + word_size <= pixels.size(); x += word_size) {
    const std::uint64_t word = load(&pixels[x]);
    store(&pixels[x], select(nonzero_bytes(word ^ each_byte(from)), word, each_byte(to)));
  }
  for (; x < pixels.size(); ++x) {
    if (pixels[x] == from) pixels[x] = to;
  }
}

}  // namespace vp
