#pragma once

#include <functional>
#include <string>

namespace vp {

// Writes (or starts) a file under the next name no file in the current
// folder has yet ("vibrated-pendulum-001.png" and on). The name is created
// empty before `write` is called, so that two screenshots or recordings never
// get the same one. A failure (no name to be had, or `write` throwing
// FileWriteError) is one message naming `what`, and leaves no file behind;
// the result says whether the file was written (or started).
bool into_new_numbered_file(const char* extension, const char* what,
                            const std::function<void(const std::string& name)>& write);

}  // namespace vp
