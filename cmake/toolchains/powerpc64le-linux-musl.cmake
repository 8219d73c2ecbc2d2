# Static build for 64-bit little-endian POWER Linux against musl, with
# Debian's g++-powerpc64le-linux-gnu and musl-dev:ppc64el; qemu-user runs
# what it builds.
set(SBPAGE_GNU_TRIPLET powerpc64le-linux-gnu)
set(SBPAGE_MUSL_TRIPLET powerpc64le-linux-musl)
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
