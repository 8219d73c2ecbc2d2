# Cross build for 64-bit RISC-V Linux (Debian riscv64) with Debian's
# g++-riscv64-linux-gnu; qemu-user runs what it builds.
set(SBPAGE_CROSS_TRIPLET riscv64-linux-gnu)
set(CMAKE_SYSTEM_PROCESSOR riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
