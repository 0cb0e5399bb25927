# Cross-building for riscv64 Linux: its row of cmake/processor.cmake, through
# cmake/linux_cross_toolchain.cmake.
set(CMAKE_SYSTEM_PROCESSOR riscv64)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross_toolchain.cmake)
