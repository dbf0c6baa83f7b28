# Shared by scripts/run and scripts/test: install what is missing, configure and build.

build_packages=(cmake ninja-build g++ pkg-config libsdl2-dev libx11-dev libpng-dev libgif-dev libcli11-dev)
# The web page: Debian's emscripten, which needs node-acorn to compile, and
# dpkg-dev for dpkg-source, which unpacks Debian's sources of zlib and libpng
# for the page's diagram (scripts/lib/web_prefix.sh builds them).
web_packages=(cmake ninja-build python3 emscripten node-acorn dpkg-dev)
# The page's tests drive Debian's Chromium through Selenium, and read the
# native program's pictures with Pillow.
browser_test_packages=(chromium chromium-driver python3-selenium python3-pil)
# The Windows build: the MinGW-w64 compilers in their posix-threads variant
# (the sweep's threads need std::thread), their tools and zlib; wine to run
# what the build and the tests run; nsis for the installer; dpkg-dev for
# dpkg-source, which unpacks Debian's sources of SDL2, libpng and giflib;
# GoogleTest's sources and CLI11's headers, which go into the same prefix
# (scripts/lib/windows_prefix.sh builds it).
windows_packages=(cmake ninja-build g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-tools
  libz-mingw-w64-dev wine wine64 nsis dpkg-dev googletest libcli11-dev)

die() {
  echo "$(basename "$0"): $*" >&2
  exit 1
}

# Installs the Debian packages that are not installed yet; quiet when none are missing.
ensure_packages() {
  local missing=() package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if ! command -v apt-get >/dev/null 2>&1; then
    die "this is not a Debian system; please install: ${missing[*]}"
  fi
  echo "Installing: ${missing[*]}" >&2
  # Another install may hold the package lock: wait for it rather than fail.
  as_root apt-get -o DPkg::Lock::Timeout=900 update -qq || die "apt-get update failed"
  as_root env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends \
    "${missing[@]}" >/dev/null || die "could not install: ${missing[*]}"
}

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  else
    command -v sudo >/dev/null 2>&1 || die "need root or sudo for: $*"
    sudo "$@"
  fi
}

# The cross build's libraries are Debian's arm64 packages, installed beside
# the native ones through multiarch (which may bring matching updates of
# some native packages with them).
ensure_arm64_packages() {
  dpkg --print-foreign-architectures | grep -qx arm64 || as_root dpkg --add-architecture arm64
  ensure_packages "${@/%/:arm64}"
}

# Configures and builds one preset, or only the targets named after it;
# output only when something fails. It configures every time (it is cheap),
# so that an edited preset or CMakeLists takes effect in an existing build
# folder.
build_preset() {
  local preset=$1 log
  shift
  log=$(mktemp)
  cmake --preset "$preset" >"$log" 2>&1 || { cat "$log" >&2; rm -f "$log"; die "configure ($preset) failed"; }
  cmake --build --preset "$preset" ${1:+--target "$@"} >"$log" 2>&1 || { cat "$log" >&2; rm -f "$log"; die "build ($preset) failed"; }
  rm -f "$log"
}

# Runs a command, then says on standard error how long it took: a long run
# of scripts/test shows where its time went.
timed() {
  local part=$1 started=$SECONDS
  shift
  "$@"
  say_time "$part" $((SECONDS - started))
}

say_time() {
  echo "$(basename "$0"): $1 took $(($2 / 60)) min $(($2 % 60)) s" >&2
}

# Starts a part in the background at the lowest CPU priority, so that it
# runs on the cores that the parts in the foreground leave idle; its process
# id goes to background_pid, for finish_background. It runs in a process
# group of its own, which stop_background ends with all its processes.
start_in_background() {
  local part=$1
  shift
  set -m
  (
    renice -n 19 -p "$BASHPID" >/dev/null
    timed "$part (in the background)" "$@"
  ) &
  background_pid=$!
  set +m
  background_pids+=("$background_pid")
}

# Waits for a part started by start_in_background; a failure (already shown)
# ends the run.
finish_background() {
  wait "$1" || die "$2 failed (see above)"
}

# Ends the background parts still running: a run that fails must not leave
# them building.
stop_background() {
  local pid
  for pid in "${background_pids[@]}"; do kill -- "-$pid" 2>/dev/null || true; done
}
background_pids=()

# Every C++ source as the root .clang-format lays it out; lists what is not.
check_formatting() {
  command -v clang-format >/dev/null 2>&1 || { echo "clang-format not found: formatting not checked" >&2; return 0; }
  git ls-files -z -- '*.cpp' '*.h' | xargs -0 clang-format --dry-run --Werror ||
    die "sources not formatted: run clang-format -i on the files above"
}

# Runs test programs one by one, each through the given emulator (an empty
# string for none), showing only failures.
run_test_programs() {
  local emulator=$1 program
  shift
  for program in "$@"; do
    ${emulator} "$program" --gtest_brief=1 || die "$program failed${emulator:+ under $emulator}"
  done
}
