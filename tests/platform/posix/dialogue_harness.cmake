# stakecalc_dialogue_harness(<target> [<variant option>...])
#
# The whole program in process over the POSIX backend, its standard
# descriptors served by injected system calls, with the harness that runs
# it (dialogue_harness.h), as objects: the main routine among
# them goes straight into the test program or fuzzer that links them.  The
# options are stakecalc_program_variant()'s: the fuzzers instrument it.
include_guard(GLOBAL)

function(stakecalc_dialogue_harness target)
  stakecalc_program_variant(${target} OBJECT
    MODULES extended conversions streams runtime app BACKEND posix
    SOURCES ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/dialogue_harness.cpp
            ${PROJECT_SOURCE_DIR}/tests/support/injected_system_calls.cpp ${ARGN})
  target_compile_definitions(${target} PRIVATE
    STAKECALC_TEST_PUBLISHER_SITE="${STAKECALC_PUBLISHER_SITE}")
endfunction()
