#pragma once

#include <string>

#include "host/recording/recorders.h"
#include "host/script/key_script.h"

namespace vp {

// What is wrong with the files one run is asked to write, or "" when
// nothing is: two outputs of different kinds naming one file (the GIF and
// the trajectory lines would end in one file, or the later would replace
// the earlier), or an output naming the script the run reads. The same
// kind twice (two screenshots under one name) replaces the file, as asked.
// `script` may be null (a run in the window); `script_path` "-" is
// standard input, which no output can be.
std::string clashing_outputs(const RecordOptions& record, const KeyScript* script,
                             const std::string& script_path);

}  // namespace vp
