# Static build for 32-bit little-endian MIPS Linux (MIPS32R2) against musl,
# with Debian's g++-mipsel-linux-gnu and musl-dev:mipsel; qemu-user runs
# what it builds. uname -m says mips there, as on big-endian MIPS: the
# processor is named as the triplet names it, with its byte order.
set(SBPAGE_GNU_TRIPLET mipsel-linux-gnu)
set(SBPAGE_MUSL_TRIPLET mipsel-linux-musl)
set(CMAKE_SYSTEM_PROCESSOR mipsel)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
