# Cross build for IBM Z Linux (Debian s390x, 64-bit and big-endian) with
# Debian's g++-s390x-linux-gnu; qemu-user runs what it builds.
set(SBPAGE_CROSS_TRIPLET s390x-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
