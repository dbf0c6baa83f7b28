#include "host/web/page_keeping.h"

#include <cstdint>
#include <vector>

#include "host/web/page_bridge.h"

namespace vp {

// The page keeps a picture's colour numbers, as the native file holds them,
// for its readers to compare.
void PageKeeping::write_picture(const std::string& name, const FrameBuffer& picture,
                                bool export_form) {
  if (!export_form) {
    vp_page_keep_screenshot(name.c_str(), picture.pixels().data(), picture.pixels().size());
    return;
  }
  const std::vector<std::uint8_t> pixels = scaled_pixels(picture.pixels(), page_export_size);
  vp_page_keep_screenshot(name.c_str(), pixels.data(), pixels.size());
}

void PageKeeping::write_text(const std::string& name, const std::string& text) {
  vp_page_keep_text(name.c_str(), text.data(), text.size());
}

}  // namespace vp
