#include "host/images/gif_writer.h"

#include <gif_lib.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace vp {

namespace {

constexpr int colour_resolution_bits = 8;

// giflib copies the colours it is given, so they may live on the stack.
class ColourMap {
 public:
  explicit ColourMap(const Palette& palette) {
    for (std::size_t i = 0; i < palette.size(); ++i) {
      colours_[i] = {palette[i].rgb.red, palette[i].rgb.green, palette[i].rgb.blue};
    }
    map_.ColorCount = static_cast<int>(colours_.size());
    map_.BitsPerPixel = 4;
    map_.SortFlag = false;
    map_.Colors = colours_.data();
  }
  ColourMap(const ColourMap&) = delete;
  ColourMap& operator=(const ColourMap&) = delete;

  const ColorMapObject* get() const { return &map_; }

 private:
  std::array<GifColorType, 16> colours_{};
  ColorMapObject map_{};
};

}  // namespace

GifWriter::GifWriter(const std::string& path) : file_(path) {
  int error = 0;
  gif_ = EGifOpen(this, &GifWriter::write_bytes, &error);
  if (gif_ == nullptr) fail(error);
  // Delays, transparency and looping are all GIF89 features.
  EGifSetGifVersion(gif_, true);
}

void GifWriter::begin(const Palette& palette) {
  const ColourMap colours(palette);
  check(EGifPutScreenDesc(gif_, screen_width, screen_height, colour_resolution_bits, 0,
                          colours.get()));
  write_loop_forever();
}

GifWriter::~GifWriter() {
  if (gif_ != nullptr) EGifCloseFile(gif_, nullptr);
}

void GifWriter::write(const GifPicture& picture) {
  GraphicsControlBlock control{};
  control.DisposalMode = DISPOSE_DO_NOT;
  control.UserInputFlag = false;
  control.DelayTime = picture.delay;
  control.TransparentColor = picture.transparent ? *picture.transparent : NO_TRANSPARENT_COLOR;
  std::array<GifByteType, 4> extension{};
  const auto length = EGifGCBToExtension(&control, extension.data());
  check(EGifPutExtension(gif_, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension.data()));

  const PixelRectangle& area = picture.area;
  std::optional<ColourMap> colours;
  if (picture.palette) colours.emplace(*picture.palette);
  check(EGifPutImageDesc(gif_, area.left, area.top, area.width, area.height, false,
                         colours ? colours->get() : nullptr));
  write_image_data(picture.pixels);
}

// Compressed here and handed to giflib as the finished sub-blocks.
void GifWriter::write_image_data(std::span<const std::uint8_t> pixels) {
  const std::vector<std::uint8_t>& blocks = encoder_.encode(pixels);
  check(EGifPutCode(gif_, LzwEncoder::minimum_code_size, blocks.data()));
  for (std::size_t at = blocks[0] + 1u; at < blocks.size(); at += blocks[at] + 1u) {
    check(EGifPutCodeNext(gif_, &blocks[at]));
  }
  check(EGifPutCodeNext(gif_, nullptr));
}

void GifWriter::finish() {
  int error = 0;
  GifFileType* gif = gif_;
  gif_ = nullptr;
  if (EGifCloseFile(gif, &error) != GIF_OK) fail(error);
  file_.commit();
}

// The application extension that browsers and slide programs read as "play
// again from the start, for ever".
void GifWriter::write_loop_forever() {
  static constexpr char application[] = "NETSCAPE2.0";
  static constexpr std::array<GifByteType, 3> loop_count_zero{1, 0, 0};
  check(EGifPutExtensionLeader(gif_, APPLICATION_EXT_FUNC_CODE));
  check(EGifPutExtensionBlock(gif_, sizeof application - 1, application));
  check(EGifPutExtensionBlock(gif_, static_cast<int>(loop_count_zero.size()),
                              loop_count_zero.data()));
  check(EGifPutExtensionTrailer(gif_));
}

int GifWriter::write_bytes(GifFileType* gif, const std::uint8_t* bytes, int length) {
  auto* writer = static_cast<GifWriter*>(gif->UserData);
  const std::size_t wanted = static_cast<std::size_t>(length);
  const std::size_t written = std::fwrite(bytes, 1, wanted, writer->file_.stream());
  if (written != wanted) writer->write_errno_ = errno;
  return static_cast<int>(written);
}

void GifWriter::check(int result) {
  if (result != GIF_OK) fail(gif_->Error);
}

// A failed write says why in errno (a full disk, a vanished folder), which
// means more to a user than giflib's "write failed".
void GifWriter::fail(int gif_error) {
  if (write_errno_ != 0) file_.fail(std::strerror(write_errno_));
  file_.fail(GifErrorString(gif_error));
}

}  // namespace vp
