# Cross-building for riscv64 Linux (cmake/linux_cross_toolchain.cmake).
set(CMAKE_SYSTEM_PROCESSOR riscv64)
set(STAKECALC_TRIPLET riscv64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross_toolchain.cmake)

# Debian 12's riscv64 C library has no start-up code for a static
# position-independent executable (no rcrt1.o).
set(STAKECALC_STATIC_LINK -static)
