# Tests that need a tool which a fresh machine may lack.  Where the tool is
# missing, one skipped test stands in for them, and the configure output
# says which Debian package brings it.
#
# Every skip says why in ctest's own output, where ctest itself names a
# skipped test with "(Skipped)" alone: a skipping test prints a line
# "SKIP: <why>" (GoogleTest's skips give GTEST_SKIP() a message), which
# STAKECALC_SKIP_LINE finds, and after the tests cmake/skip_reasons.sh
# lists each skip's reason, failing the run for a skip that gives none.
# A script's skip is that line with exit status 77, which alone would be a
# failure: no test is skipped by its exit status, which ctest logs as a pass.
set(STAKECALC_SKIP_LINE "(^|\n)SKIP: ")
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/CTestCustom.cmake CONTENT
"set(CTEST_CUSTOM_POST_TEST \"sh '${CMAKE_CURRENT_LIST_DIR}/skip_reasons.sh' '${CMAKE_BINARY_DIR}/Testing/Temporary'\")
")

# Finds PROGRAM into VARIABLE; where it is missing, adds TEST as a skip.
function(stakecalc_test_tool variable program package test)
  find_program(${variable} ${program})
  if(NOT ${variable})
    stakecalc_skipped_test(${test} "not installed: ${package}")
  endif()
endfunction()

# A test that is reported as skipped, for the reason WHY.
function(stakecalc_skipped_test test why)
  message(STATUS "${test} skipped: ${why}")
  add_test(NAME ${test} COMMAND ${CMAKE_COMMAND} -E echo "SKIP: ${why}")
  set_tests_properties(${test} PROPERTIES SKIP_REGULAR_EXPRESSION "${STAKECALC_SKIP_LINE}")
endfunction()
