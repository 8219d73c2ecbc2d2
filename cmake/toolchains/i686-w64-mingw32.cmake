# Cross build for 32-bit Windows with Debian's MinGW-w64 for i686 (the
# posix thread model, g++-mingw-w64-i686-posix); Wine's 32-bit loader
# (wine32:i386) runs what it builds.
set(SBPAGE_MINGW_TRIPLET i686-w64-mingw32)
set(CMAKE_SYSTEM_PROCESSOR x86)
include(${CMAKE_CURRENT_LIST_DIR}/windows-mingw.cmake)
