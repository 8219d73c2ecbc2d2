# Static build for 64-bit ARM Linux against musl, with Debian's
# g++-aarch64-linux-gnu and musl-dev:arm64; qemu-user runs what it builds.
set(SBPAGE_GNU_TRIPLET aarch64-linux-gnu)
set(SBPAGE_MUSL_TRIPLET aarch64-linux-musl)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
