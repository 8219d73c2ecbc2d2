# Static build for IBM Z Linux (64-bit, big-endian) against musl, with
# Debian's g++-s390x-linux-gnu and musl-dev:s390x; qemu-user runs what it
# builds.
set(SBPAGE_GNU_TRIPLET s390x-linux-gnu)
set(SBPAGE_MUSL_TRIPLET s390x-linux-musl)
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
