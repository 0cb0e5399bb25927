# Cross-building for aarch64 Linux with Debian's cross compiler (package
# g++-aarch64-linux-gnu).  Programs run under qemu-user (package
# qemu-user-static), called explicitly: no binfmt_misc is needed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(_triplet aarch64-linux-gnu)
set(CMAKE_C_COMPILER ${_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${_triplet}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Its C library has the start-up code of a static position-independent
# executable (rcrt1.o).
set(STAKECALC_STATIC_LINK -static-pie)

# Test discovery and CTest run every program of the build under qemu, which
# finds the dynamic loader of a test program in the cross C library.
find_program(STAKECALC_QEMU qemu-aarch64-static)
if(STAKECALC_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${STAKECALC_QEMU} -L /usr/${_triplet})
endif()
