# Cross build for 32-bit ARM Linux (Debian armel: ARMv5TE, floating point
# in software calls) with Debian's g++-arm-linux-gnueabi; qemu-user runs
# what it builds.
set(SBPAGE_CROSS_TRIPLET arm-linux-gnueabi)
set(CMAKE_SYSTEM_PROCESSOR armv5tel)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
