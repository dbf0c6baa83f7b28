# 64-bit Windows, cross-built with Debian's MinGW-w64 compilers in their
# posix-threads variant (the win32 variant has no std::thread, which the
# sweep runs on), and wine to run what the build and the tests run.
#
# Debian ships zlib for MinGW (libz-mingw-w64-dev, under
# /usr/x86_64-w64-mingw32) but not SDL2, libpng, giflib or GoogleTest:
# scripts/lib/windows_prefix.sh builds those from Debian's sources into a
# prefix, static libraries only, with CLI11's headers beside them. The prefix
# is the one that script uses: VP_WINDOWS_PREFIX when set, else a cache
# folder outside the build tree, so that a fresh build folder or a fresh
# clone finds it already built.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(CMAKE_C_COMPILER x86_64-w64-mingw32-gcc-posix)
set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++-posix)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)

include(${CMAKE_CURRENT_LIST_DIR}/cache_prefix.cmake)
vp_cache_prefix(vp_windows_prefix VP_WINDOWS_PREFIX windows-prefix)
# (The script itself builds the libraries with this file, before the prefix is complete.)
if(NOT EXISTS "${vp_windows_prefix}/versions.txt" AND NOT DEFINED ENV{VP_WINDOWS_PREFIX_BUILDING})
  message(FATAL_ERROR "The Windows libraries are not built in ${vp_windows_prefix}: run scripts/lib/windows_prefix.sh")
endif()

# Libraries, headers and packages come from the prefix and MinGW's own
# folder only, never from the Linux system's; programs (wine, ImageMagick's
# convert, python3) are the build machine's.
set(CMAKE_FIND_ROOT_PATH "${vp_windows_prefix}" /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# MinGW's zlib comes as both libz.a and an import library for a zlib1.dll
# that Debian does not ship: the static one, so that the exe needs no DLL of
# ours.
set(ZLIB_USE_STATIC_LIBS ON)

# wine keeps its settings in a prefix in the build folder, never in the
# user's ~/.wine; WINEDEBUG=-all keeps its own notes (that the 32-bit part is
# missing) off standard error, which tests compare. scripts/test keeps a
# wineserver running for the prefix meanwhile: a process then starts in a
# fraction of a second rather than in two.
#
# Debian's wine has no preloader to keep its fixed addresses free before the
# system places anything: its loader sits at a fixed low address and the
# kernel puts the loader's heap at a random distance above it, now and then
# over the address of Windows' shared user data, where wine must map it.
# Such a start fails at once, status 1 and not a word under WINEDEBUG=-all
# (about one start in 9,000, a test failing in 0.02 s). setarch -R starts
# it without the randomization: the same layout every time, which works.
set(CMAKE_CROSSCOMPILING_EMULATOR env WINEDEBUG=-all WINEPREFIX=${CMAKE_BINARY_DIR}/wine setarch x86_64 -R wine)
