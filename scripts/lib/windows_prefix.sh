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
# The sources come from the machine's own Debian archive only, through a
# private apt source list that names the same suites as deb-src and trusts
# Debian's archive keyring alone; /etc/apt is never written to. apt checks
# every downloaded file against the signed index (dpkg-source's own
# signature check of the .dsc then warns only for want of the developers'
# keyring, which it may).
set -euo pipefail
cd "$(dirname "$0")/../.."
source scripts/lib/common.sh

toolchain=$PWD/cmake/mingw-w64-x86_64.cmake
cache=${XDG_CACHE_HOME:-$HOME/.cache}/vibrated-pendulum
prefix=${VP_WINDOWS_PREFIX:-$cache/windows-prefix}
sources=$(dirname "$prefix")/windows-sources
source_packages=(libsdl2 libpng1.6 giflib)

ensure_packages "${windows_packages[@]}"
mkdir -p "$sources/apt/lists/partial" "$sources/apt/cache/archives/partial" "$sources/logs"

# Two builds at once (a test run and a developer's) take turns.
exec 9>"$sources/lock"
flock 9

# One "URI SUITE COMPONENTS" line for each suite the machine installs from,
# read from its deb822 .sources files and one-line lists; only sources that
# Debian's archive keyring signs (or that name no keyring, as the default
# sources.list does).
machine_suites() {
  local file
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk '
      function flush(  n, m, i, j, s, u) {
        if (types ~ /(^| )deb( |$)/ && enabled != "no" && (signed == "" || signed ~ /debian-archive-keyring/)) {
          n = split(suites, s, " "); m = split(uris, u, " ")
          for (i = 1; i <= n; i++) for (j = 1; j <= m; j++) print u[j], s[i], components
        }
        types = uris = suites = components = signed = enabled = ""
      }
      /^#/ { next }
      /^[ \t]*$/ { flush(); next }
      /^[ \t]/ { next }
      {
        key = tolower($1); sub(/:$/, "", key); $1 = ""; sub(/^ +/, ""); value = $0
        if (key == "types") types = value
        else if (key == "uris") uris = value
        else if (key == "suites") suites = value
        else if (key == "components") components = value
        else if (key == "signed-by") signed = value
        else if (key == "enabled") enabled = tolower(value)
      }
      END { flush() }' "$file"
  done
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$file" ] || continue
    awk '
      $1 != "deb" { next }
      {
        i = 2; options = ""
        if ($2 ~ /^\[/) { while (i < NF && $i !~ /\]$/) options = options " " $(i++); options = options " " $(i++) }
        if (options ~ /signed-by=/ && options !~ /debian-archive-keyring/) next
        line = $i " " $(i + 1)
        for (k = i + 2; k <= NF; k++) line = line " " $k
        print line
      }' "$file"
  done
}

apt_options=(-o Dir::Etc::SourceList="$sources/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o Dir::State::Lists="$sources/apt/lists" -o Dir::Cache="$sources/apt/cache")
# As root apt hands its downloads to the _apt user, who cannot enter root's
# home where the cache lies; another user's apt downloads as that user anyway.
[ "$(id -u)" -eq 0 ] && apt_options+=(-o APT::Sandbox::User=root)

suites=$(machine_suites | sort -u)
[ -n "$suites" ] || die "found no Debian archive in /etc/apt to fetch the sources from"
while read -r uri suite components; do
  echo "deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] $uri $suite $components"
done <<<"$suites" >"$sources/apt/sources.list"

# What the prefix is built from, the source packages last (they need the
# network to be known).
installed_version() { dpkg-query -W -f='${Version}' "$1"; }
recipe=$(
  for package in g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev \
    libz-mingw-w64-dev googletest libcli11-dev; do
    echo "$package $(installed_version "$package")"
  done
  echo "recipe $(cat "$0" "$toolchain" | sha256sum | cut -d' ' -f1)"
)
stamp_of_prefix=$(cat "$prefix/versions.txt" 2>/dev/null || true)

if ! apt-get -qq --error-on=any "${apt_options[@]}" update >"$sources/logs/apt-update.log" 2>&1; then
  if [ -n "$stamp_of_prefix" ] && [ "$(grep -v '^source ' <<<"$stamp_of_prefix")" = "$recipe" ]; then
    echo "$(basename "$0"): could not look for newer Debian sources (see $sources/logs/apt-update.log);" \
      "keeping the libraries in $prefix" >&2
    exit 0
  fi
  cat "$sources/logs/apt-update.log" >&2
  die "could not read Debian's source index"
fi
# The .dsc files apt would fetch name each package's newest version in the
# machine's suites (a security update included).
uris=$(apt-get -qq "${apt_options[@]}" source --print-uris "${source_packages[@]}" 2>/dev/null) ||
  die "apt-get source --print-uris ${source_packages[*]} failed"
dsc_files=$(awk '$2 ~ /\.dsc$/ { print $2 }' <<<"$uris")
[ "$(wc -l <<<"$dsc_files")" -eq ${#source_packages[@]} ] || die "not every source package was found: ${source_packages[*]}"
stamp="$recipe"$'\n'"$(sed -E 's/^([^_]+)_(.*)\.dsc$/source \1 \2/' <<<"$dsc_files")"
[ "$stamp" = "$stamp_of_prefix" ] && exit 0

echo "Building the Windows libraries into $prefix ($(nproc) cores)" >&2
work=$(mktemp -d "$sources/work.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Fetches what is not there yet (apt checks the files it keeps too) and
# drops the files of versions no longer wanted.
(cd "$sources" && apt-get -qq "${apt_options[@]}" source --download-only "${source_packages[@]}") \
  >"$sources/logs/apt-source.log" 2>&1 || { cat "$sources/logs/apt-source.log" >&2; die "could not fetch the sources"; }
wanted=$(awk '{ print $2 }' <<<"$uris")
for file in "$sources"/*; do
  if [ -f "$file" ] && [ "$(basename "$file")" != lock ] && ! grep -qxF "$(basename "$file")" <<<"$wanted"; then
    rm -f "$file"
  fi
done

unpack() {
  local package=$1 dsc
  dsc=$(grep "^${package}_" <<<"$dsc_files")
  dpkg-source -x "$sources/$dsc" "$work/$package" >"$sources/logs/$package-unpack.log" 2>&1 ||
    { cat "$sources/logs/$package-unpack.log" >&2; die "dpkg-source could not unpack $dsc"; }
}

# Runs one library's build, its output in a log shown only on failure, and
# notes the time it took.
times=()
timed() {
  local name=$1 log="$sources/logs/$1.log" start end
  shift
  start=$(date +%s.%N)
  "$@" >"$log" 2>&1 || { tail -n 60 "$log" >&2; die "building $name failed (the whole log: $log)"; }
  end=$(date +%s.%N)
  times+=("$name $(awk -v s="$start" -v e="$end" 'BEGIN { printf "%.1f", e - s }') s")
}

cmake_library() {
  local name=$1 source=$2
  shift 2
  cmake -S "$source" -B "$work/build-$name" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" "$@" &&
    cmake --build "$work/build-$name" &&
    cmake --install "$work/build-$name"
}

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

# Only a folder this script made is emptied (VP_WINDOWS_PREFIX may name any).
if [ -e "$prefix" ] && [ ! -e "$prefix/.windows-prefix" ] && [ -n "$(ls -A "$prefix")" ]; then
  die "$prefix is not empty and was not made by this script: choose another VP_WINDOWS_PREFIX"
fi
rm -rf "$prefix"
mkdir -p "$prefix"
touch "$prefix/.windows-prefix"
# Tells the toolchain file that the prefix is being built.
export VP_WINDOWS_PREFIX=$prefix VP_WINDOWS_PREFIX_BUILDING=1
total_start=$(date +%s.%N)
for package in "${source_packages[@]}"; do unpack "$package"; done
timed SDL2 cmake_library sdl2 "$work/libsdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
timed libpng cmake_library libpng "$work/libpng1.6" -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF \
  -DPNG_EXECUTABLES=OFF -DSKIP_INSTALL_PROGRAMS=ON -DSKIP_INSTALL_FILES=ON
timed giflib giflib_library
timed GoogleTest cmake_library googletest /usr/src/googletest -DBUILD_GMOCK=ON
timed CLI11 cli11_headers
timed licences licences
total_end=$(date +%s.%N)
times+=("all $(awk -v s="$total_start" -v e="$total_end" 'BEGIN { printf "%.1f", e - s }') s")

printf '%s\n' "${times[@]}" >"$prefix/build-times.txt"
echo "$stamp" >"$prefix/versions.txt"
summary=$(printf '%s, ' "${times[@]}")
echo "Built the Windows libraries on $(nproc) cores: ${summary%, }" >&2
