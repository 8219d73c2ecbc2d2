# What every Linux cross build shares: Debian's cross compilers for a GNU
# triplet, with that triplet's C library under /usr/<triplet>. (qemu
# runs what they build, with the same tree as its root: the emulator of
# each target is in the table of scripts/release.)
# The toolchain file that includes this sets:
#   SBPAGE_CROSS_TRIPLET   the GNU triplet, which names the compilers and the root
#   CMAKE_SYSTEM_PROCESSOR the target's processor, as uname -m says it there
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${SBPAGE_CROSS_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${SBPAGE_CROSS_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${SBPAGE_CROSS_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
