#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace vp {

// The variable-length-code LZW of GIF image data for 16 colours (minimum
// code size 4), packed into the file's sub-blocks of at most 255 bytes,
// each led by its length (the closing empty block not included). The
// dictionary is indexed directly by code and colour, so each pixel costs one
// table look-up: giflib's own compressor hashes, at several times the cost.
class LzwEncoder {
 public:
  static constexpr int minimum_code_size = 4;

  // Every pixel must be a colour number below 16.
  const std::vector<std::uint8_t>& encode(std::span<const std::uint8_t> pixels);

 private:
  static constexpr int colours = 1 << minimum_code_size;
  static constexpr int largest_width = 12;
  static constexpr std::uint16_t clear_code = colours;
  static constexpr std::uint16_t end_code = colours + 1;
  static constexpr std::uint16_t first_free_code = colours + 2;
  static constexpr int code_count = 1 << largest_width;

  // The string being matched: its code and, while it is one colour
  // repeated, that colour and its length (0 when it is not).
  struct String {
    std::uint16_t code;
    std::uint8_t run_colour;
    std::size_t run_length;
  };

  std::size_t take_run(String& string, std::span<const std::uint8_t> ahead) const;
  void start_dictionary();
  void emit(std::uint16_t code);
  void put_byte(std::uint8_t byte);
  void flush_bits();

  // extension_[code * colours + colour]: the code of that string followed by
  // the colour, or 0 while it has none (a string of two or more colours
  // never has a code below first_free_code).
  std::array<std::uint16_t, code_count * colours> extension_{};
  // runs_[colour][n - 1]: the code of the colour repeated n times.
  std::array<std::vector<std::uint16_t>, colours> runs_;
  std::uint16_t next_code_ = first_free_code;
  int width_ = minimum_code_size + 1;
  std::uint32_t bits_ = 0;
  int bit_count_ = 0;
  std::size_t block_start_ = 0;
  std::vector<std::uint8_t> blocks_;
};

}  // namespace vp
