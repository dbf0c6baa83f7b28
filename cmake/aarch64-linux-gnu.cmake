# 64-bit ARM Linux, where long double is not the x87 format: Debian's cross
# compiler, the arm64 libraries installed beside the native ones through
# multiarch, and qemu-aarch64 to run what the build and the tests run. qemu
# needs no -L: the arm64 C library is installed where it looks by default.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)
set(PKG_CONFIG_EXECUTABLE aarch64-linux-gnu-pkg-config)
set(CMAKE_CROSSCOMPILING_EMULATOR qemu-aarch64)
