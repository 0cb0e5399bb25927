# Cross-building for s390x Linux (cmake/linux_cross_toolchain.cmake).
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(STAKECALC_TRIPLET s390x-linux-gnu)
include(${CMAKE_CURRENT_LIST_DIR}/linux_cross_toolchain.cmake)

# Debian 12's s390x C library has no start-up code for a static
# position-independent executable (no rcrt1.o).
set(STAKECALC_STATIC_LINK -static)
