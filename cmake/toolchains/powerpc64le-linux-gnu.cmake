# Cross build for 64-bit little-endian POWER Linux (Debian ppc64el: POWER8
# and later) with Debian's g++-powerpc64le-linux-gnu; qemu-user runs what
# it builds.
set(SBPAGE_CROSS_TRIPLET powerpc64le-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
