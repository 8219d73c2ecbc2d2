# Static build for 32-bit ARM Linux against musl, with Debian's
# g++-arm-linux-gnueabihf and musl-dev:armhf; qemu-user runs what it
# builds. The compiler's defaults are Debian armhf's: ARMv7-A, Thumb-2 and
# hardware floating point in VFPv3-D16 registers, no NEON.
set(SBPAGE_GNU_TRIPLET arm-linux-gnueabihf)
set(SBPAGE_MUSL_TRIPLET arm-linux-musleabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
