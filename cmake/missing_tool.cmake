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

# Whether this build's programs carry debug information, which the tests
# that name a report's lines with addr2line or read the compile units'
# flags need: the flags of the build's type (CMake's default, no type, and
# Release have none; Windows builds always have it, cmake/windows_build.cmake).
string(TOUPPER "${CMAKE_BUILD_TYPE}" _stakecalc_type)
separate_arguments(_stakecalc_flags UNIX_COMMAND "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${_stakecalc_type}}")
set(STAKECALC_DEBUG_INFORMATION ${WIN32})
foreach(_flag IN LISTS _stakecalc_flags)
  if(_flag STREQUAL "-g0")
    set(STAKECALC_DEBUG_INFORMATION OFF)
  elseif(_flag MATCHES "^-g([1-3]|gdb[0-3]?|dwarf(-[2-5])?)?$")
    set(STAKECALC_DEBUG_INFORMATION ON)
  endif()
endforeach()
if(CMAKE_BUILD_TYPE)
  set(STAKECALC_NO_DEBUG_INFORMATION "the program is built without debug information (${CMAKE_BUILD_TYPE} build)")
else()
  set(STAKECALC_NO_DEBUG_INFORMATION "the program is built without debug information (no build type)")
endif()

# Sets VARIABLE to whether the programs have debug information; where they
# have none, adds TEST as a skip saying so.
function(stakecalc_test_debug_information variable test)
  set(${variable} ${STAKECALC_DEBUG_INFORMATION} PARENT_SCOPE)
  if(NOT STAKECALC_DEBUG_INFORMATION)
    stakecalc_skipped_test(${test} "${STAKECALC_NO_DEBUG_INFORMATION}")
  endif()
endfunction()

