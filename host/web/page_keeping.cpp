#include "host/web/page_keeping.h"

#include "host/core/file_write_error.h"
#include "host/core/message_text.h"
#include "host/web/page_bridge.h"

namespace vp {

// The page keeps a picture's colour numbers on the grid, for its readers
// to compare: an export form would be a different picture.
void PageKeeping::write_picture(const std::string& name, const FrameBuffer& picture,
                                bool export_form) {
  if (export_form) {
    throw FileWriteError{"cannot keep " + shown(name) +
                         " at 4:3: the page keeps 640 x 350 pictures"};
  }
  vp_page_keep_screenshot(name.c_str(), picture.pixels().data());
}

void PageKeeping::write_text(const std::string& name, const std::string& text) {
  vp_page_keep_text(name.c_str(), text.data(), text.size());
}

}  // namespace vp
