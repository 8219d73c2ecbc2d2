# What every Windows cross build shares: Debian's MinGW-w64 for a triplet,
# in the posix thread model (g++-mingw-w64-ARCH-posix), with its C runtime
# and import libraries under /usr/<triplet>. (Wine runs what it builds: the
# emulator of each target is in the table of scripts/release.)
# The toolchain file that includes this sets:
#   SBPAGE_MINGW_TRIPLET   the triplet, which names the compilers and the root
#   CMAKE_SYSTEM_PROCESSOR the processor as Windows names it there
#                          (PROCESSOR_ARCHITECTURE: AMD64, x86)
set(CMAKE_SYSTEM_NAME Windows)

set(CMAKE_C_COMPILER ${SBPAGE_MINGW_TRIPLET}-gcc-posix)
set(CMAKE_CXX_COMPILER ${SBPAGE_MINGW_TRIPLET}-g++-posix)
set(CMAKE_RC_COMPILER ${SBPAGE_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${SBPAGE_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
