# What the toolchain files of the Linux cross builds share: Debian's cross
# compiler for the TRIPLET of CMAKE_SYSTEM_PROCESSOR's row in
# cmake/processor.cmake (package g++-TRIPLET), its C library as the only
# place to find libraries, headers and packages, and qemu-user (package
# qemu-user-static) for the row's QEMU, called explicitly: no binfmt_misc is
# needed.
set(CMAKE_SYSTEM_NAME Linux)
include(${CMAKE_CURRENT_LIST_DIR}/processor.cmake)
stakecalc_processor_fact(${CMAKE_SYSTEM_PROCESSOR} TRIPLET STAKECALC_TRIPLET)
stakecalc_processor_fact(${CMAKE_SYSTEM_PROCESSOR} QEMU _stakecalc_qemu)

set(CMAKE_C_COMPILER ${STAKECALC_TRIPLET}-gcc)
set(CMAKE_CXX_COMPILER ${STAKECALC_TRIPLET}-g++)

set(CMAKE_FIND_ROOT_PATH /usr/${STAKECALC_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Test discovery and CTest run every program of the build under qemu, which
# finds the dynamic loader of a test program in the cross C library.
find_program(STAKECALC_QEMU qemu-${_stakecalc_qemu}-static)
if(STAKECALC_QEMU)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${STAKECALC_QEMU} -L /usr/${STAKECALC_TRIPLET})
endif()
