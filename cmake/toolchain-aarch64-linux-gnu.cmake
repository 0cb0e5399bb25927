# Cross-building for aarch64 Linux (cmake/linux_cross_toolchain.cmake).
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(STAKECALC_TRIPLET aarch64-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross_toolchain.cmake)

# Its C library has the start-up code of a static position-independent
# executable (rcrt1.o).
set(STAKECALC_STATIC_LINK -static-pie)
