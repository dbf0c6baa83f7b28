/*
 * Hands a script's pictures and texts to the file writers; the one choice made here is a picture's
 * size, from export_form.
 */
#include "host/headless/script_files.h"

#include "host/files/atomic_file.h"
#include "host/images/png_writer.h"

namespace vp {

void ScriptFiles::write_picture(const std::string& name, const FrameBuffer& picture,
                                bool export_form) {
  write_png(picture, name, size_of(export_form));
}

void ScriptFiles::write_text(const std::string& name, const std::string& text) {
  write_file_atomically(name, text);
}

}  // namespace vp
