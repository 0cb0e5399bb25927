# Cross-building for riscv64 Linux with Debian's cross compiler (package
# g++-riscv64-linux-gnu).  Programs run under qemu-user (package
# qemu-user-static), called explicitly: no binfmt_misc is needed.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR riscv64)

set(_triplet riscv64-linux-gnu)
set(CMAKE_C_COMPILER ${_triplet}-gcc)
set(CMAKE_CXX_COMPILER ${_triplet}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${_triplet})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Debian 12's riscv64 C library has no start-up code for a static
# position-independent executable (no rcrt1.o).
set(STAKECALC_STATIC_LINK -static)

# Test discovery and CTest run every program of the build under qemu, which
# finds the dynamic loader of a test program in the cross C library.
find_program(STAKECALC_QEMU qemu-riscv64-static)
if(STAKECALC_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${STAKECALC_QEMU} -L /usr/${_triplet})
endif()
