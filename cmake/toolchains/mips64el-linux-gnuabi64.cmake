# Cross build for 64-bit little-endian MIPS Linux (Debian mips64el:
# MIPS64R2, the n64 ABI) with Debian's g++-mips64el-linux-gnuabi64;
# qemu-user runs what it builds. uname -m says mips64 there, as on
# big-endian MIPS: the processor is named as the triplet names it, with
# its byte order.
set(SBPAGE_CROSS_TRIPLET mips64el-linux-gnuabi64)
set(CMAKE_SYSTEM_PROCESSOR mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
