# Cross build for 32-bit x86 Linux (Debian i386) with Debian's
# g++-i686-linux-gnu; qemu-user runs what it builds.
set(SBPAGE_CROSS_TRIPLET i686-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
