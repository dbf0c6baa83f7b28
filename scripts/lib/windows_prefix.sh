#!/usr/bin/env bash
# Builds the libraries of the Windows build, once: SDL2, libpng and giflib
# from Debian's own source packages (dpkg-source applies Debian's patches,
# its security fixes among them), GoogleTest from /usr/src/googletest, all as
# static libraries for x86_64 Windows with the MinGW-w64 posix compilers,
# beside MinGW's zlib (libz-mingw-w64-dev) and CLI11's headers.
#
# The prefix lies outside the build tree, in the user's cache folder
# (VP_WINDOWS_PREFIX to choose another), because what it holds depends only
# on Debian's packages and on this script, not on our sources: a new build
# folder, `rm -rf build` or a fresh clone (as CI makes for every run) finds
# it built. It is rebuilt when what it was built from changes: the source
# packages' versions, the compilers', zlib's, GoogleTest's and CLI11's, this
# script or the toolchain file (versions.txt in the prefix records them).
# When the prefix is current the script prints nothing.
#
# The sources come from the machine's own Debian archive only (see
# scripts/lib/debian_sources.sh).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/common.sh
source scripts/lib/debian_sources.sh

toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
cache=${XDG_CACHE_HOME:-$HOME/.cache}/vibrated-pendulum
prefix=${VP_WINDOWS_PREFIX:-$cache/windows-prefix}
sources=$(dirname "$prefix")/windows-sources
source_packages=(libsdl2 libpng1.6 giflib)

ensure_packages "${windows_packages[@]}"
use_private_source_list

# What the prefix is built from, the source packages last (they need the
# network to be known).
installed_version() { dpkg-query -W -f='${Version}' "$1"; }
recipe=$(
  for package in g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev \
    libz-mingw-w64-dev googletest libcli11-dev; do
    echo "$package $(installed_version "$package")"
  done
  echo "recipe $(cat "$0" scripts/lib/debian_sources.sh "$toolchain" | sha256sum | cut -d' ' -f1)"
)
prefix_is_current "$recipe" "${source_packages[@]}" && exit 0

echo "Building the Windows libraries into $prefix ($(nproc) cores)" >&2
make_work_folder

fetch_sources "${source_packages[@]}"

# giflib has only a Unix makefile, whose static library target suits.
giflib_library() {
  make -C "$work/giflib" -j"$(nproc)" libgif.a CC=x86_64-w64-mingw32-gcc-posix AR=x86_64-w64-mingw32-ar \
    CFLAGS="-std=gnu99 -Wall -O2" &&
    install -D -m 644 "$work/giflib/gif_lib.h" "$prefix/include/gif_lib.h" &&
    install -D -m 644 "$work/giflib/libgif.a" "$prefix/lib/libgif.a"
}

# CLI11 is headers only: its Debian package's headers and CMake package file,
# copied so that find_package finds them inside the prefix (the system's
# /usr/include must not reach the Windows compiler).
cli11_headers() {
  mkdir -p "$prefix/include" "$prefix/share/cmake" &&
    cp -r /usr/include/CLI "$prefix/include/" &&
    cp -r /usr/share/cmake/CLI11 "$prefix/share/cmake/"
}

# The licences that go beside the exe: the upstream notices and Debian's
# copyright files.
licences() {
  local dir=$prefix/share/licenses
  install -D -m 644 "$work/libsdl2/LICENSE.txt" "$dir/SDL2/LICENSE.txt" &&
    install -D -m 644 "$work/libsdl2/debian/copyright" "$dir/SDL2/copyright" &&
    install -D -m 644 "$work/libpng1.6/LICENSE" "$dir/libpng/LICENSE" &&
    install -D -m 644 "$work/libpng1.6/debian/copyright" "$dir/libpng/copyright" &&
    install -D -m 644 "$work/giflib/COPYING" "$dir/giflib/COPYING" &&
    install -D -m 644 "$work/giflib/debian/copyright" "$dir/giflib/copyright" &&
    install -D -m 644 /usr/share/doc/libz-mingw-w64-dev/copyright "$dir/zlib/copyright"
}

empty_prefix .windows-prefix VP_WINDOWS_PREFIX
# Tells the toolchain file that the prefix is being built.
export VP_WINDOWS_PREFIX=$prefix VP_WINDOWS_PREFIX_BUILDING=1
for package in "${source_packages[@]}"; do unpack_source "$package" "$work"; done
timed SDL2 cmake_library sdl2 "$work/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
timed libpng cmake_library libpng "$work/libpng1.6" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON
timed giflib giflib_library
timed GoogleTest cmake_library googletest /usr/src/googletest -DBUILD_GMOCK=ON
timed CLI11 cli11_headers
timed licences licences
finish_prefix "the Windows libraries on $(nproc) cores"
