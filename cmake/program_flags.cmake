# Frame records in routines that call nothing too, where the compiler can
# keep them (GCC 12 cannot everywhere; the frame walk copes).
include(CheckCXXCompilerFlag)
check_cxx_compiler_flag(-mno-omit-leaf-frame-pointer STAKECALC_HAS_LEAF_FRAME_POINTER)
set(STAKECALC_FRAME_FLAGS -fno-omit-frame-pointer)
if(STAKECALC_HAS_LEAF_FRAME_POINTER)
  list(APPEND STAKECALC_FRAME_FLAGS -mno-omit-leaf-frame-pointer)
endif()
# The processor's own flags, and how a program is linked statically
# (cmake/processor.cmake).
list(APPEND STAKECALC_FRAME_FLAGS ${STAKECALC_PROCESSOR_FLAGS})
set(STAKECALC_STATIC_LINK -${STAKECALC_PROCESSOR_LINK})
if(STAKECALC_PROCESSOR_BASE)
  list(APPEND STAKECALC_STATIC_LINK -Wl,-Ttext-segment=${STAKECALC_PROCESSOR_BASE})
endif()

# The frame-pointer rule (cmake/frame_pointer_check.cmake), checked on the
# flags the program's code gets, in their order: the build's, its type's,
# the frame flags, an optimising variant's.  A configuration that drops the
# frame pointer stops here; tests/runtime shows the check firing.
string(TOUPPER "${CMAKE_BUILD_TYPE}" _build_type)
separate_arguments(STAKECALC_FRAME_CHECK_FLAGS UNIX_COMMAND
                   "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${_build_type}}")
list(APPEND STAKECALC_FRAME_CHECK_FLAGS ${STAKECALC_FRAME_FLAGS} -O2)
execute_process(COMMAND ${CMAKE_COMMAND} -DCOMPILER=${CMAKE_CXX_COMPILER}
                        "-DFLAGS=${STAKECALC_FRAME_CHECK_FLAGS}" "-DREGISTER=${STAKECALC_PROCESSOR_FRAME}"
                        -DWORK=${CMAKE_BINARY_DIR}/frame-pointer-check
                        -P ${CMAKE_CURRENT_LIST_DIR}/frame_pointer_check.cmake
                RESULT_VARIABLE _frame_check OUTPUT_VARIABLE _frame_check_output
                ERROR_VARIABLE _frame_check_output)
if(NOT _frame_check EQUAL 0)
  message(FATAL_ERROR "${_frame_check_output}")
endif()
string(REGEX REPLACE "^-- |\n$" "" _frame_check_output "${_frame_check_output}")
message(STATUS "${_frame_check_output}")
if(_frame_check_output MATCHES "does not tell")
  set(STAKECALC_FRAME_CHECK_TELLS OFF)
else()
  set(STAKECALC_FRAME_CHECK_TELLS ON)
endif()

# Flags for the program's own code (not for test code, which may use the
# full C++ library).  Frame pointers stay on everywhere: the run-time error
# report walks the hardware frame records.
add_library(stakecalc_program_flags INTERFACE)
target_compile_options(stakecalc_program_flags INTERFACE
  ${STAKECALC_FRAME_FLAGS}
  # A call in tail position stays a call: its frame and return point are
  # what a back-trace and CheckIo's location are made of, and the end
  # sequence and the stop show in a back-trace taken inside them (a fault
  # in an exit handler).
  -fno-optimize-sibling-calls
  # The frame record is made at entry.  Shrink-wrapped past an early exit,
  # a routine would still run on its caller's frame pointer where an x87
  # fault left pending by the caller is delivered, and the back-trace would
  # lose that caller on one build and not on another.
  $<$<CXX_COMPILER_ID:GNU>:-fno-shrink-wrap>
  -fno-exceptions
  $<$<COMPILE_LANGUAGE:CXX>:-fno-rtti>
  -fno-fast-math
  -ffp-contract=off
  -Wall -Wextra -Wshadow -Wundef
  $<$<BOOL:${STAKECALC_WERROR}>:-Werror>)

# Hardening of the program's own code on POSIX: a stack protector, and
# _FORTIFY_SOURCE where optimisation lets it see the sizes.
if(NOT WIN32)
  target_compile_options(stakecalc_program_flags INTERFACE -fstack-protector-strong
    $<$<CONFIG:Release,RelWithDebInfo,MinSizeRel>:-D_FORTIFY_SOURCE=2>)
endif()

# Flags that every target of the build, tests included, is compiled with, so
# that a frame walk through test code meets frame records too.
add_compile_options(${STAKECALC_FRAME_FLAGS})
