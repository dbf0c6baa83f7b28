#include "host/gif/gif_encoder.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

namespace vp {
namespace {

// The reference: the same pictures written through giflib's writer, our
// LZW's sub-blocks handed to it as they are, as the recordings were written
// before our encoder wrote the container too. Players and the files already
// made must see no difference: the bytes are the same.
class GiflibWriter {
 public:
  GiflibWriter() {
    int error = 0;
    gif_ = EGifOpen(&bytes_, &GiflibWriter::append, &error);
    EGifSetGifVersion(gif_, true);
  }

  void begin(const Palette& palette) {
    ColorMapObject* colours = colour_map(palette);
    EGifPutScreenDesc(gif_, screen_width, screen_height, 8, 0, colours);
    GifFreeMapObject(colours);
    static constexpr char application[] = "NETSCAPE2.0";
    static constexpr std::array<GifByteType, 3> loop_count_zero{1, 0, 0};
    EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE);
    EGifPutExtensionBlock(gif_, sizeof application - 1, application);
    EGifPutExtensionBlock(gif_, 3, loop_count_zero.data());
    EGifPutExtensionTrailer(gif_);
  }

  void write(const GifPicture& picture) {
    GraphicsControlBlock control{};
    control.DisposalMode = DISPOSE_DO_NOT;
    control.DelayTime = picture.delay;
    control.TransparentColor = picture.transparent ? *picture.transparent : NO_TRANSPARENT_COLOR;
    std::array<GifByteType, 4> extension{};
    EGifGCBToExtension(&control, extension.data());
    EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, 4, extension.data());
    ColorMapObject* colours = picture.palette ? colour_map(*picture.palette) : nullptr;
    const PixelRectangle& area = picture.area;
    EGifPutImageDesc(gif_, area.left, area.top, area.width, area.height, false, colours);
    GifFreeMapObject(colours);
    const std::vector<std::uint8_t>& blocks = lzw_.encode(picture.pixels);
    EGifPutCode(gif_, LzwEncoder::minimum_code_size, blocks.data());
    for (std::size_t at = blocks[0] + 1u; at < blocks.size(); at += blocks[at] + 1u) {
      EGifPutCodeNext(gif_, &blocks[at]);
    }
    EGifPutCodeNext(gif_, nullptr);
  }

  std::vector<std::uint8_t> finish() {
    EGifCloseFile(gif_, nullptr);
    return bytes_;
  }

 private:
  static ColorMapObject* colour_map(const Palette& palette) {
    std::array<GifColorType, 16> colours{};
    for (std::size_t i = 0; i < palette.size(); ++i) {
      colours[i] = {palette[i].rgb.red, palette[i].rgb.green, palette[i].rgb.blue};
    }
    return GifMakeMapObject(16, colours.data());
  }

  static int append(GifFileType* gif, const GifByteType* bytes, int length) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(gif->UserData);
    out->insert(out->end(), bytes, bytes + length);
    return length;
  }

  LzwEncoder lzw_;
  std::vector<std::uint8_t> bytes_;
  GifFileType* gif_ = nullptr;
};

GifPicture noise(PixelRectangle area, unsigned seed, unsigned colours = 16) {
  std::mt19937 random(seed);
  GifPicture picture{area, {}, std::nullopt, 0, std::nullopt};
  picture.pixels.resize(static_cast<std::size_t>(area.width) *
                        static_cast<std::size_t>(area.height));
  for (std::uint8_t& pixel : picture.pixels) pixel = static_cast<std::uint8_t>(random() % colours);
  return picture;
}

Palette reversed(Palette palette) {
  std::reverse(palette.begin(), palette.end());
  return palette;
}

// The pictures cover what a recording writes: the whole screen, a changed
// rectangle with a transparent colour, the smallest rectangle at the far
// corner, and a picture in its own colours with the longest delay.
TEST(GifEncoder, WritesTheBytesOfGiflibsWriter) {
  std::vector<GifPicture> pictures{noise({0, 0, screen_width, screen_height}, 1)};
  pictures.push_back(noise({17, 3, 101, 40}, 2, 4));
  pictures.back().transparent = 9;
  pictures.back().delay = 2;
  pictures.push_back(noise({639, 349, 1, 1}, 4));
  pictures.back().transparent = 0;
  // Last, as in a recording every picture after it carries the new colours:
  // giflib forgets the copy it keeps of them when a picture has none.
  pictures.push_back(noise({0, 0, screen_width, screen_height}, 3, 2));
  pictures.back().palette = reversed(standard_palette);
  pictures.back().delay = 65535;

  GifEncoder ours;
  GiflibWriter theirs;
  ours.begin(standard_palette);
  theirs.begin(standard_palette);
  for (const GifPicture& picture : pictures) {
    ours.write(picture);
    theirs.write(picture);
  }
  ours.finish();
  EXPECT_EQ(ours.bytes(), theirs.finish());
}

}  // namespace
}  // namespace vp
