# Cross-building for ppc64el Linux: its row of cmake/processor.cmake,
# through cmake/linux_cross_toolchain.cmake.
set(CMAKE_SYSTEM_PROCESSOR ppc64le)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross_toolchain.cmake)
