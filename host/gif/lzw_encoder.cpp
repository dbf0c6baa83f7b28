#include "host/gif/lzw_encoder.h"

#include <algorithm>

namespace vp {

// Each code is written as wide as the reader will read it. The reader adds
// a dictionary entry for each code after the first one since a clear, one
// code later than the writer does, and widens its codes when its next free
// code reaches a power of two. So the writer widens one entry later than
// its own count would say: when next_code_ passes 2^width, not when it
// reaches it; and before the end code, when it reaches it.
const std::vector<std::uint8_t>& LzwEncoder::encode(std::span<const std::uint8_t> pixels) {
  blocks_.clear();
  block_start_ = 0;
  blocks_.push_back(0);
  bits_ = 0;
  bit_count_ = 0;
  start_dictionary();
  emit(clear_code);
  if (!pixels.empty()) {
    String string{pixels[0], pixels[0], 1};
    for (std::size_t at = 1; at < pixels.size();) {
      const std::uint8_t colour = pixels[at];
      if (string.run_length > 0 && colour == string.run_colour) {
        at += take_run(string, pixels.subspan(at));
        if (at == pixels.size()) break;
        if (pixels[at] != colour) continue;
      }
      std::uint16_t& longer = extension_[static_cast<std::size_t>(string.code) * colours + colour];
      ++at;
      if (longer != 0) {
        // A run of one colour never gets here (take_run took it): the string is mixed.
        string = {longer, 0, 0};
        continue;
      }
      emit(string.code);
      longer = next_code_++;
      if (string.run_length > 0 && colour == string.run_colour) runs_[colour].push_back(longer);
      if (next_code_ > (1u << width_) && width_ < largest_width) ++width_;
      if (next_code_ == code_count) {
        emit(clear_code);
        start_dictionary();
      }
      string = {colour, colour, 1};
    }
    emit(string.code);
    if (next_code_ >= (1u << width_) && width_ < largest_width) ++width_;
  }
  emit(end_code);
  flush_bits();
  if (blocks_[block_start_] == 0) blocks_.pop_back();
  return blocks_;
}

// Most of a picture of changes is long runs of the transparent colour. The
// strings of one colour repeated have codes for every length up to the
// longest made so far, each made from the one before, so a run goes in a
// step: as far as those codes reach, without following the dictionary pixel
// by pixel. Returns how many pixels it took.
std::size_t LzwEncoder::take_run(String& string, std::span<const std::uint8_t> ahead) const {
  const std::vector<std::uint16_t>& codes = runs_[string.run_colour];
  const std::size_t reach = std::min(ahead.size(), codes.size() - string.run_length);
  std::size_t taken = 0;
  while (taken < reach && ahead[taken] == string.run_colour) ++taken;
  string.run_length += taken;
  string.code = codes[string.run_length - 1];
  return taken;
}

void LzwEncoder::start_dictionary() {
  std::fill_n(extension_.begin(), static_cast<std::size_t>(next_code_) * colours, 0);
  for (std::uint16_t colour = 0; colour < colours; ++colour) runs_[colour].assign(1, colour);
  next_code_ = first_free_code;
  width_ = minimum_code_size + 1;
}

// Codes go in least significant bit first.
void LzwEncoder::emit(std::uint16_t code) {
  bits_ |= static_cast<std::uint32_t>(code) << bit_count_;
  bit_count_ += width_;
  while (bit_count_ >= 8) {
    put_byte(static_cast<std::uint8_t>(bits_));
    bits_ >>= 8;
    bit_count_ -= 8;
  }
}

void LzwEncoder::flush_bits() {
  if (bit_count_ > 0) put_byte(static_cast<std::uint8_t>(bits_));
  bits_ = 0;
  bit_count_ = 0;
}

void LzwEncoder::put_byte(std::uint8_t byte) {
  if (blocks_[block_start_] == 255) {
    block_start_ = blocks_.size();
    blocks_.push_back(0);
  }
  blocks_.push_back(byte);
  ++blocks_[block_start_];
}

}  // namespace vp
