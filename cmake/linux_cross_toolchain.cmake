# What the toolchain files of the Linux cross builds share: Debian's cross
# compiler for STAKECALC_TRIPLET (package g++-TRIPLET), its C library as the
# only place to find libraries, headers and packages, and qemu-user
# (package qemu-user-static), called explicitly: no binfmt_misc is needed.
set(CMAKE_SYSTEM_NAME Linux)

set(CMAKE_C_COMPILER ${STAKECALC_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${STAKECALC_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${STAKECALC_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test discovery and CTest run every program of the build under qemu, which
# finds the dynamic loader of a test program in the cross C library.
find_program(STAKECALC_QEMU qemu-${CMAKE_SYSTEM_PROCESSOR}-static)
if(STAKECALC_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${STAKECALC_QEMU} -L /usr/${STAKECALC_TRIPLET})
endif()
