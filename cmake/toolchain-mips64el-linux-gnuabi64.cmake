# Cross-building for mips64el Linux (n64): its row of cmake/processor.cmake,
# through cmake/linux_cross_toolchain.cmake.
set(CMAKE_SYSTEM_PROCESSOR mips64el)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross_toolchain.cmake)
