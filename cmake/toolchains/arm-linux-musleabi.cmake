# Static build for 32-bit ARM Linux against musl, with Debian's
# g++-arm-linux-gnueabi and musl-dev:armel; qemu-user runs what it builds.
# The compiler's defaults are Debian armel's: ARMv5TE, floating point in
# software calls, so that every later 32-bit ARM runs the binary, the
# ARMv6 of the Raspberry Pi Zero and Pi 1 among them, whatever floating
# point its system uses.
set(SBPAGE_GNU_TRIPLET arm-linux-gnueabi)
set(SBPAGE_MUSL_TRIPLET arm-linux-musleabi)
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
