# Cross build for 32-bit ARM Linux (Debian armhf: ARMv7 with Thumb-2 and
# hardware floating point) with Debian's g++-arm-linux-gnueabihf; qemu-user
# runs what it builds.
set(SBPAGE_CROSS_TRIPLET arm-linux-gnueabihf)
set(CMAKE_SYSTEM_PROCESSOR armv7l)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
