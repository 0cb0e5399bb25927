# How many tests run at once: one for each core this build may use.
#
# A test preset names a fixed job count (CMake 3.25), and that count wins
# over CTEST_PARALLEL_LEVEL.  So the presets name a cap (64) and a resource
# file written here, holding one slot for each core, and every test takes
# one slot: ctest runs min(cap, slots) tests at once.  The slots are
# CTEST_PARALLEL_LEVEL where it is set as the build is configured (as in
# `CTEST_PARALLEL_LEVEL=2 cmake --workflow --preset test`), else the cores
# this process may run on (nproc: taskset's choice counts).  A ctest run
# without the resource file (ctest -j N) ignores the slots.  The inner
# builds' suites, each run as one test, take at most STAKECALC_TEST_CORES
# tests at once too.
if(DEFINED ENV{CTEST_PARALLEL_LEVEL} AND "$ENV{CTEST_PARALLEL_LEVEL}" MATCHES "^[1-9][0-9]*$")
  set(STAKECALC_TEST_CORES $ENV{CTEST_PARALLEL_LEVEL})
else()
  execute_process(COMMAND nproc OUTPUT_VARIABLE STAKECALC_TEST_CORES
                  OUTPUT_STRIP_TRAILING_WHITESPACE RESULT_VARIABLE _status ERROR_QUIET)
  if(NOT _status EQUAL 0 OR NOT STAKECALC_TEST_CORES MATCHES "^[1-9][0-9]*$")
    cmake_host_system_information(RESULT STAKECALC_TEST_CORES QUERY NUMBER_OF_LOGICAL_CORES)
  endif()
endif()
file(WRITE ${CMAKE_BINARY_DIR}/ctest-cores.json
"{\"version\": {\"major\": 1, \"minor\": 0},
 \"local\": [{\"cores\": [{\"id\": \"machine\", \"slots\": ${STAKECALC_TEST_CORES}}]}]}
")

# Each test's slot.  CMake 3.25 sets a test's properties only from the
# folder that adds it, and the tests that gtest_discover_tests finds exist
# only once ctest has run the test programs, as it reads the test files; so
# the slots are given by a script that ctest reads after every test is
# defined.  ctest reads the build folder's test file, then those of its
# subfolders in the order they were added, each with its own subfolders
# first: cmake/test_cores, added here after every other folder, is read
# last.  (every_test_takes_one_core checks that each test has its slot.)
#
# Called at the end of the top folder, once every test of the build is added.
function(stakecalc_one_core_per_test)
  set(_tests "")
  set(_targets "")
  _stakecalc_collect_tests(${CMAKE_SOURCE_DIR})
  # The tests added in CMake by name; those found by gtest_discover_tests in
  # <target>_TESTS, which its include file sets as ctest reads it (or in
  # <target>_<part>_TESTS, where a target's tests are found in parts).
  set(STAKECALC_ONE_CORE_PER_TEST ${CMAKE_BINARY_DIR}/test-cores/one_core_per_test.cmake)
  list(JOIN _tests "]=] [=[" _names)
  file(WRITE ${STAKECALC_ONE_CORE_PER_TEST}
"set(_tests [=[${_names}]=])
get_cmake_property(_variables VARIABLES)
foreach(_target ${_targets})
  foreach(_variable IN LISTS _variables)
    if(_variable MATCHES \"^\${_target}(_[A-Za-z0-9]+)?_TESTS$\")
      list(APPEND _tests \${\${_variable}})
    endif()
  endforeach()
endforeach()
if(_tests)
  set_tests_properties(\${_tests} PROPERTIES RESOURCE_GROUPS cores:1)
endif()
")
  add_subdirectory(${_stakecalc_test_cores_dir}/test_cores ${CMAKE_BINARY_DIR}/test-cores)
endfunction()
set(_stakecalc_test_cores_dir ${CMAKE_CURRENT_LIST_DIR})

function(_stakecalc_collect_tests directory)
  get_property(_folder_tests DIRECTORY ${directory} PROPERTY TESTS)
  get_property(_folder_targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  list(APPEND _tests ${_folder_tests})
  list(APPEND _targets ${_folder_targets})
  get_property(_subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(_subdirectory IN LISTS _subdirectories)
    _stakecalc_collect_tests(${_subdirectory})
  endforeach()
  set(_tests "${_tests}" PARENT_SCOPE)
  set(_targets "${_targets}" PARENT_SCOPE)
endfunction()
