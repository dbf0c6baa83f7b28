#include "host/gif/gif_encoder.h"

#include <string_view>

namespace vp {

namespace {

// Packed fields of the screen and image descriptors: a colour table follows,
// of 2^(size + 1) colours, and (for the screen) 8 bits a primary colour.
constexpr std::uint8_t colour_table_follows = 0x80;
constexpr std::uint8_t colour_resolution_8_bits = 0x70;
constexpr std::uint8_t table_of_16_colours = 0x03;
constexpr std::uint8_t extension_introducer = 0x21;
constexpr std::uint8_t graphic_control_label = 0xF9;
constexpr std::uint8_t application_label = 0xFF;
constexpr std::uint8_t image_separator = 0x2C;
constexpr std::uint8_t trailer = 0x3B;
constexpr std::uint8_t block_terminator = 0x00;
// The picture stays for the next one to be drawn over.
constexpr std::uint8_t dispose_leave_in_place = 1 << 2;
constexpr std::uint8_t has_transparent_colour = 0x01;
// Written when there is no transparent colour, as the common writers do.
constexpr std::uint8_t no_transparent_colour = 0xFF;

}  // namespace

void GifEncoder::begin(const Palette& palette, ExportSize size) {
  constexpr std::string_view signature = "GIF89a";
  bytes_.insert(bytes_.end(), signature.begin(), signature.end());
  put_word(size.width);
  put_word(size.height);
  bytes_.push_back(colour_table_follows | colour_resolution_8_bits | table_of_16_colours);
  bytes_.push_back(0);  // background colour
  bytes_.push_back(0);  // no pixel aspect ratio given
  put_colour_table(palette);
  put_loop_forever();
}

void GifEncoder::write(const GifPicture& picture) {
  put_graphic_control(picture);
  put_image_descriptor(picture);
  bytes_.push_back(LzwEncoder::minimum_code_size);
  const std::vector<std::uint8_t>& blocks = lzw_.encode(picture.pixels);
  bytes_.insert(bytes_.end(), blocks.begin(), blocks.end());
  bytes_.push_back(block_terminator);
}

void GifEncoder::finish() {
  bytes_.push_back(trailer);
}

// GIF's numbers are 16 bits, low byte first.
void GifEncoder::put_word(int value) {
  bytes_.push_back(static_cast<std::uint8_t>(value & 0xFF));
  bytes_.push_back(static_cast<std::uint8_t>((value >> 8) & 0xFF));
}

void GifEncoder::put_colour_table(const Palette& palette) {
  const PaletteRgbBytes colours = rgb_bytes(palette);
  bytes_.insert(bytes_.end(), colours.begin(), colours.end());
}

// The application extension that browsers and slide programs read as "play
// again from the start, for ever": loop count 0.
void GifEncoder::put_loop_forever() {
  constexpr std::string_view application = "NETSCAPE2.0";
  bytes_.push_back(extension_introducer);
  bytes_.push_back(application_label);
  bytes_.push_back(static_cast<std::uint8_t>(application.size()));
  bytes_.insert(bytes_.end(), application.begin(), application.end());
  bytes_.insert(bytes_.end(), {3, 1, 0, 0, block_terminator});
}

void GifEncoder::put_graphic_control(const GifPicture& picture) {
  bytes_.insert(bytes_.end(), {extension_introducer, graphic_control_label, 4});
  bytes_.push_back(dispose_leave_in_place | (picture.transparent ? has_transparent_colour : 0));
  put_word(picture.delay);
  bytes_.push_back(picture.transparent ? *picture.transparent : no_transparent_colour);
  bytes_.push_back(block_terminator);
}

void GifEncoder::put_image_descriptor(const GifPicture& picture) {
  bytes_.push_back(image_separator);
  put_word(picture.area.left);
  put_word(picture.area.top);
  put_word(picture.area.width);
  put_word(picture.area.height);
  bytes_.push_back(picture.palette ? colour_table_follows | table_of_16_colours : 0);
  if (picture.palette) put_colour_table(*picture.palette);
}

}  // namespace vp
