# Cross build for 32-bit little-endian MIPS Linux (Debian mipsel: MIPS32R2)
# with Debian's g++-mipsel-linux-gnu; qemu-user runs what it builds.
# uname -m says mips there, as on big-endian MIPS: the processor is named
# as the triplet names it, with its byte order.
set(SBPAGE_CROSS_TRIPLET mipsel-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
