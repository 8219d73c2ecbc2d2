# Cross build for 64-bit Windows with Debian's MinGW-w64 for x86-64 (the
# posix thread model, g++-mingw-w64-x86-64-posix); Wine's 64-bit loader
# (wine64) runs what it builds.
set(SBPAGE_MINGW_TRIPLET x86_64-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR AMD64)
include(${CMAKE_CURRENT_LIST_DIR}/windows-mingw.cmake)
