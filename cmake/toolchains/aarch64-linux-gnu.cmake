# Cross build for 64-bit ARM Linux (Debian arm64) with Debian's
# g++-aarch64-linux-gnu; qemu-user runs what it builds.
set(SBPAGE_CROSS_TRIPLET aarch64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
