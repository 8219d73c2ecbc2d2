# Static build for 64-bit little-endian MIPS Linux (MIPS64R2, the n64 ABI)
# against musl, with Debian's g++-mips64el-linux-gnuabi64 and
# musl-dev:mips64el; qemu-user runs what it builds. uname -m says mips64
# there, as on big-endian MIPS: the processor is named as the triplet
# names it, with its byte order.
set(SBPAGE_GNU_TRIPLET mips64el-linux-gnuabi64)
set(SBPAGE_MUSL_TRIPLET mips64el-linux-musl)
set(CMAKE_SYSTEM_PROCESSOR mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
