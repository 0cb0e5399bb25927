# Cross-building for armel Linux: its row of cmake/processor.cmake, through
# cmake/linux_cross_toolchain.cmake.
set(CMAKE_SYSTEM_PROCESSOR armel)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross_toolchain.cmake)
