# Cross-building for s390x Linux: its row of cmake/processor.cmake, through
# cmake/linux_cross_toolchain.cmake.
set(CMAKE_SYSTEM_PROCESSOR s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross_toolchain.cmake)
