#pragma once

#include <string>
#include <string_view>

namespace vp {

// Why Windows would not store a file under path as named, or "" when it
// would. Each part of the path is checked: a device name that Windows
// reserves in every folder, with any extension (CON.png is the console); the
// characters < > : " | ? *, which Windows refuses (a ':' after a file name
// names a hidden stream of that file on NTFS); a part ending in a dot or a
// space, which Windows drops (trail.png. would write trail.png). A drive
// ("C:") may open the path. Plain text, so that it is tested everywhere;
// only the Windows build applies it.
std::string why_windows_refuses(std::string_view path);

}  // namespace vp
