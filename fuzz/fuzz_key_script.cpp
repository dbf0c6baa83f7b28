// Any bytes as a key script: the parser either reads a script or refuses it
// with a message, and never fails otherwise.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "host/files/atomic_file.h"
#include "host/script/key_script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    vp::parse_key_script(in, "fuzz.txt", vp::why_target_is_unwritable);
  } catch (const vp::ScriptError&) {
  }
  return 0;
}
