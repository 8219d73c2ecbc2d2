# Static build for 32-bit x86 Linux against musl, with Debian's
# g++-i686-linux-gnu and musl-dev:i386; qemu-user runs what it builds.
set(SBPAGE_GNU_TRIPLET i686-linux-gnu)
set(SBPAGE_MUSL_TRIPLET i386-linux-musl)
set(CMAKE_SYSTEM_PROCESSOR i686)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
