# The instructions a bet costs in each arithmetic form, counted with
# callgrind on the program built as it ships (stakecalc_release: the release
# build's optimisation, whatever this build's type), held to the limits
# below.  tests/perf counts this build's program, and tests/software the
# software form's that it builds beside an x87 one (on x86 the software
# form's own build leaves the count to that one).
include_guard(GLOBAL)

# stakecalc_instructions_per_bet_tests(<target> <x87 program> <software program>
#                                      [<test prefix>])
#
# The count of each program named (an empty one is not counted), as the
# gtest cases of <target>, or a skip of that name where valgrind is missing.
# Run from the folder's own CMakeLists.txt: the tests are that folder's.
function(stakecalc_instructions_per_bet_tests target x87 software)
  if(STAKECALC_SANITIZE)
    return()
  endif()
  stakecalc_test_tool(STAKECALC_CALLGRIND valgrind valgrind ${target})
  if(NOT STAKECALC_CALLGRIND)
    return()
  endif()
  # The limits: the figure when they were last set, plus 2 %, rounded up.
  # A change that makes a bet cheaper sets them anew by the same rule; one
  # that makes it dearer than that fails here, and raising a limit is a
  # decision of its own, with its reason in its commit.  Last set at 411.5
  # (x87) and 643.3 (software form) instructions a bet.
  set(STAKECALC_X87_INSTRUCTIONS_PER_BET 420)
  set(STAKECALC_SOFTWARE_INSTRUCTIONS_PER_BET 657)
  add_executable(${target} ${PROJECT_SOURCE_DIR}/tests/perf/instructions_per_bet_test.cpp)
  target_link_libraries(${target} PRIVATE stakecalc_process_runner GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(${target} PRIVATE
    STAKECALC_VALGRIND="${STAKECALC_CALLGRIND}"
    STAKECALC_X87_PROGRAM="${x87}"
    STAKECALC_SOFTWARE_PROGRAM="${software}"
    STAKECALC_X87_INSTRUCTIONS_PER_BET=${STAKECALC_X87_INSTRUCTIONS_PER_BET}
    STAKECALC_SOFTWARE_INSTRUCTIONS_PER_BET=${STAKECALC_SOFTWARE_INSTRUCTIONS_PER_BET})
  gtest_discover_tests(${target} TEST_PREFIX "${ARGN}" PROPERTIES TIMEOUT 600)
endfunction()
