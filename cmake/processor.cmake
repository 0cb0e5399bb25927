# The processors the program is built for, one row each, and the facts of
# the one this build is for.  Everything else specific to a processor lives
# in its own files, named after the row's CODE:
#   runtime/processor_CODE.h          its frame record, where its shape is
#                                     its own (RECORD)
#   runtime/processor_CODE.S          CheckIo, CallMainRoutine, the trap
#                                     resumption's entry, in its assembly
#   runtime/processor_CODE.cpp        routines of its own in C++, where it
#                                     has some (32-bit ARM: the division by zero)
#   platform/processor_CODE.S         the jump that goes on with a frame
#   platform/posix_trap_CODE.cpp      its signal context, what Linux reports
#   tests/support/processor_CODE.S    the suites' routines in its assembly
#   tests/support/processor_NAME.h    the suites' facts and fault triggers
#   cmake/toolchain-TRIPLET.cmake     a cross build (not for the build host)
#
# Columns, separated by blanks, "-" for none:
#   NAME     CMAKE_SYSTEM_PROCESSOR as the toolchain file sets it
#   CODE     the stem of its source files (one for x86-64 and i386)
#   FORM     the extended arithmetic it computes in by default: x87 or software
#   DEBIAN   Debian's architecture name, for the package
#   LINK     static-pie, so that address-space randomisation stays on, or
#            static where Debian 12's C library has no start-up code for a
#            static position-independent executable (no rcrt1.o)
#   BASE     where a static executable's first segment is linked, where the
#            linker's default lies above 4 GiB (mips64el: 0x120000000) and
#            the 8 digits of a report's addresses would not name them
#   FLAGS    extra compile flags, comma-separated (s390x has no frame-pointer
#            chain: its records are linked by the back chain; 32-bit ARM's
#            frame record has one shape in ARM code only; mips64el's
#            prologue stays its routine's first instructions, in order, and
#            its epilogue the last, never copied to a branch: the frame walk
#            reads routines from their prologues)
#   QEMU     qemu-user's name for it (qemu-QEMU-static)
#   TRIPLET  the GNU triplet of Debian's cross compiler for Linux
#   FRAME    the frame-pointer register, as an asm statement's clobber
#            names it (the frame-pointer check, cmake/frame_pointer_check.cmake)
#   RECORD   where a routine's frame record lies, the caller's frame pointer
#            and the return point: "at" the address the frame pointer holds
#            (runtime/frame_record_at_frame_pointer.h), "below-N" N bytes
#            below it (runtime/frame_record_below_frame_pointer.h), or "own",
#            laid out by the processor's runtime/processor_CODE.h (a back
#            chain's record holds more, mips64el's lies where each prologue
#            puts it)
#
# Read a fact with stakecalc_processor_fact(<name> <column> <variable>); the
# build's own row is in STAKECALC_PROCESSOR (the name) and
# STAKECALC_PROCESSOR_<COLUMN>.
set(STAKECALC_PROCESSOR_COLUMNS NAME CODE FORM DEBIAN LINK BASE FLAGS QEMU TRIPLET FRAME RECORD)
set(STAKECALC_PROCESSOR_TABLE
  # NAME     CODE    FORM     DEBIAN   LINK       BASE       FLAGS                                    QEMU     TRIPLET                 FRAME RECORD
  "x86_64   x86     x87      amd64    static-pie -          -                                        x86_64   x86_64-linux-gnu        rbp   at"
  "i686     x86     x87      i386     static-pie -          -                                        i386     i686-linux-gnu          ebp   at"
  "aarch64  aarch64 software arm64    static-pie -          -                                        aarch64  aarch64-linux-gnu       x29   at"
  "riscv64  riscv64 software riscv64  static     -          -                                        riscv64  riscv64-linux-gnu       s0    below-16"
  "s390x    s390x   software s390x    static     -          -mbackchain                              s390x    s390x-linux-gnu         r11   own"
  "armel    arm     software armel    static     -          -marm                                    arm      arm-linux-gnueabi       fp    below-4"
  "armhf    arm     software armhf    static     -          -marm                                    arm      arm-linux-gnueabihf     fp    below-4"
  "ppc64le  ppc64le software ppc64el  static     -          -                                        ppc64le  powerpc64le-linux-gnu   r31   own"
  "mips64el mips64  software mips64el static     0x10000000 -fno-schedule-insns2,-fno-reorder-blocks mips64el mips64el-linux-gnuabi64 $fp   own"
)

# Routines of the compiler's runtime that a processor's own
# runtime/processor_CODE.cpp takes the place of, by CODE: every link of the
# runtime names them undefined, so that they come from there even where the
# runtime is linked as a library (32-bit ARM: the end of a division by zero
# in its division routines).
set(STAKECALC_PROCESSOR_RUNTIME_ROUTINES_arm __aeabi_idiv0 __aeabi_ldiv0)

# The names of every row.
function(stakecalc_processor_names variable)
  set(_names "")
  foreach(_row IN LISTS STAKECALC_PROCESSOR_TABLE)
    string(REGEX MATCH "^[^ ]+" _name "${_row}")
    list(APPEND _names ${_name})
  endforeach()
  set(${variable} ${_names} PARENT_SCOPE)
endfunction()

# stakecalc_processor_fact(<name> <column> <variable>): the fact, a list
# for FLAGS, empty for "-"; a name that no row has is an error.
function(stakecalc_processor_fact name column variable)
  list(FIND STAKECALC_PROCESSOR_COLUMNS ${column} _index)
  if(_index LESS 0)
    message(FATAL_ERROR "the processor table has no column ${column}")
  endif()
  foreach(_row IN LISTS STAKECALC_PROCESSOR_TABLE)
    string(REGEX REPLACE " +" ";" _cells "${_row}")
    list(GET _cells 0 _name)
    if(_name STREQUAL name)
      list(GET _cells ${_index} _fact)
      if(_fact STREQUAL "-")
        set(_fact "")
      endif()
      string(REPLACE "," ";" _fact "${_fact}")
      set(${variable} "${_fact}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no row of cmake/processor.cmake for the processor '${name}'")
endfunction()

# The row this build is for, read once by the top level after project():
# the toolchain file's CMAKE_SYSTEM_PROCESSOR, or the build host's (which
# some systems spell otherwise); and the headers of its frame records (by
# RECORD) and of its suites' facts, which the shared code includes by the
# names defined here.
macro(stakecalc_use_processor_of_build)
  set(STAKECALC_PROCESSOR ${CMAKE_SYSTEM_PROCESSOR})
  if(STAKECALC_PROCESSOR MATCHES "^(AMD64|amd64)$")
    set(STAKECALC_PROCESSOR x86_64)
  elseif(STAKECALC_PROCESSOR MATCHES "^(x86|i[3-6]86)$")
    set(STAKECALC_PROCESSOR i686)
  elseif(STAKECALC_PROCESSOR MATCHES "^(arm64|ARM64)$")
    set(STAKECALC_PROCESSOR aarch64)
  endif()
  foreach(_column IN LISTS STAKECALC_PROCESSOR_COLUMNS)
    stakecalc_processor_fact(${STAKECALC_PROCESSOR} ${_column} STAKECALC_PROCESSOR_${_column})
  endforeach()
  if(STAKECALC_PROCESSOR_RECORD STREQUAL "at")
    add_compile_definitions(STAKECALC_FRAME_RECORD_HEADER="runtime/frame_record_at_frame_pointer.h")
  elseif(STAKECALC_PROCESSOR_RECORD MATCHES "^below-([0-9]+)$")
    add_compile_definitions(STAKECALC_FRAME_RECORD_HEADER="runtime/frame_record_below_frame_pointer.h"
                            STAKECALC_FRAME_RECORD_BELOW=${CMAKE_MATCH_1})
  elseif(STAKECALC_PROCESSOR_RECORD STREQUAL "own")
    add_compile_definitions(STAKECALC_FRAME_RECORD_HEADER="runtime/processor_${STAKECALC_PROCESSOR_CODE}.h")
  else()
    message(FATAL_ERROR "cmake/processor.cmake: RECORD of ${STAKECALC_PROCESSOR} is "
                        "'${STAKECALC_PROCESSOR_RECORD}', not at, below-N or own")
  endif()
  add_compile_definitions(
    STAKECALC_PROCESSOR_NAME="${STAKECALC_PROCESSOR}"
    STAKECALC_PROCESSOR_TESTS="tests/support/processor_${STAKECALC_PROCESSOR}.h")
endmacro()
