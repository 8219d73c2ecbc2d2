# Static build for x86-64 Linux against musl, with this machine's g++ and
# Debian's musl-dev; it runs here as it is.
set(SBPAGE_GNU_TRIPLET x86_64-linux-gnu)
set(SBPAGE_MUSL_TRIPLET x86_64-linux-musl)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-musl.cmake)
