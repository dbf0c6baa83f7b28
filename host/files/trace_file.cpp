/*
 * Header and frame lines go through write(), which throws on a short write, into an AtomicFile's
 * stream; finish() closes that stream, so no add() may follow.
 */
#include "host/files/trace_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/core/trace_format.h"

namespace vp {

TraceFile::TraceFile(const std::string& path) : file_(path) {
  write(trace_header());
}

void TraceFile::add(const FrameReport& report) {
  write(trace_line(report));
}

void TraceFile::finish() {
  file_.commit();
}

void TraceFile::write(const std::string& text) {
  if (std::fwrite(text.data(), 1, text.size(), file_.stream()) != text.size()) {
    file_.fail(std::strerror(errno));
  }
}

}  // namespace vp
