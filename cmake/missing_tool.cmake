# Tests that need a tool which a fresh machine may lack.  Where the tool is
# missing, one skipped test stands in for them, and the configure output
# says which Debian package brings it.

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
  add_test(NAME ${test} COMMAND ${CMAKE_COMMAND} -E echo "${test} skipped: ${why}")
  set_tests_properties(${test} PROPERTIES SKIP_REGULAR_EXPRESSION " skipped: ")
endfunction()
