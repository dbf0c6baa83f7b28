#!/usr/bin/env bash
# Builds the libraries of the page's diagram worker, once: zlib and libpng
# from Debian's own source packages, as static WebAssembly libraries with
# Debian's emscripten, so that the page writes a diagram's PNG with the very
# encoder, at the very settings, of the native program (which links
# Debian's builds of the same sources), and so the same bytes. Emscripten's
# own ports would download other copies from the network.
#
# As for the Windows libraries (see windows_prefix.sh), the prefix lies in
# the user's cache folder (VP_WEB_PREFIX to choose another), is rebuilt only
# when what it was built from changes (the source packages' versions,
# emscripten's, these scripts), and the script prints nothing when it is
# current. The sources come from the machine's own Debian archive only (see
# scripts/lib/debian_sources.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/common.sh
source scripts/lib/debian_sources.sh

toolchain=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
cache=${XDG_CACHE_HOME:-$HOME/.cache}/vibrated-pendulum
prefix=${VP_WEB_PREFIX:-$cache/web-prefix}
sources=$(dirname "$prefix")/web-sources
source_packages=(zlib libpng1.6)

ensure_packages "${web_packages[@]}"
use_private_source_list

recipe=$(
  echo "emscripten $(dpkg-query -W -f='${Version}' emscripten)"
  echo "recipe $(cat "$0" scripts/lib/debian_sources.sh | sha256sum | cut -d' ' -f1)"
)
prefix_is_current "$recipe" "${source_packages[@]}" && exit 0

echo "Building the page's libraries into $prefix" >&2
make_work_folder
fetch_sources "${source_packages[@]}"

# zlib's CMake file also builds a shared library and examples, which the
# page has no use for: its own configure and makefile, for its static
# library alone.
zlib_library() {
  (cd "$work/zlib" && emconfigure ./configure --static --prefix="$prefix" && emmake make -j"$(nproc)" libz.a) &&
    install -D -m 644 "$work/zlib/libz.a" "$prefix/lib/libz.a" &&
    install -D -m 644 "$work/zlib/zlib.h" "$prefix/include/zlib.h" &&
    install -D -m 644 "$work/zlib/zconf.h" "$prefix/include/zconf.h"
}

# The licences of what the page carries: the upstream notices and Debian's
# copyright files.
licences() {
  local dir=$prefix/share/licenses
  install -D -m 644 "$work/libpng1.6/LICENSE" "$dir/libpng/LICENSE" &&
    install -D -m 644 "$work/libpng1.6/debian/copyright" "$dir/libpng/copyright" &&
    install -D -m 644 "$work/zlib/debian/copyright" "$dir/zlib/copyright"
}

empty_prefix .web-prefix VP_WEB_PREFIX
for package in "${source_packages[@]}"; do unpack_source "$package" "$work"; done
timed zlib zlib_library
timed libpng cmake_library libpng "$work/libpng1.6" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON \
  -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include"
timed licences licences
finish_prefix "the page's libraries"
