#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "display/frame_buffer.h"
#include "host/core/changed_rectangle.h"
#include "host/files/atomic_file.h"
#include "host/images/lzw_encoder.h"

struct GifFileType;

namespace vp {

// One picture of an animated GIF: the pixels of `area` (row by row), drawn
// over what the previous pictures left.
struct GifPicture {
  PixelRectangle area;
  std::vector<std::uint8_t> pixels;
  // The colour number that leaves the pixel beneath showing, if any.
  std::optional<std::uint8_t> transparent;
  int delay = 0;  // in 1/100 s
  // The colours, when they are not those the file started with.
  std::optional<Palette> palette;
};

// A 640 x 350 animated GIF in 16 colours that loops, written through giflib
// under a temporary name and renamed into place by finish(). Every failure
// throws FileWriteError naming the file and the cause; a writer dropped
// without finish() leaves nothing behind.
class GifWriter {
 public:
  explicit GifWriter(const std::string& path);
  ~GifWriter();
  GifWriter(const GifWriter&) = delete;
  GifWriter& operator=(const GifWriter&) = delete;

  // Once, before the first picture: the colours the pictures start with.
  void begin(const Palette& palette);
  void write(const GifPicture& picture);
  void finish();

 private:
  static int write_bytes(GifFileType* gif, const std::uint8_t* bytes, int length);
  void write_loop_forever();
  void write_image_data(std::span<const std::uint8_t> pixels);
  // Throws unless giflib reported success.
  void check(int result);
  [[noreturn]] void fail(int gif_error);

  AtomicFile file_;
  LzwEncoder encoder_;
  GifFileType* gif_ = nullptr;
  int write_errno_ = 0;
};

}  // namespace vp
