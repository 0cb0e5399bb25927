# As many tests at once as this machine has cores.
#
# A test preset can only name a fixed job count, so the presets name a cap
# and a resource file written here: it holds one slot per logical core, and
# every test takes one slot.  ctest then runs min(cap, cores) tests at once.
# A ctest run without the resource file (ctest -j N) ignores the slots.
#
# Included last, once every test of the build is added.
cmake_host_system_information(RESULT _cores QUERY NUMBER_OF_LOGICAL_CORES)
file(WRITE ${CMAKE_BINARY_DIR}/ctest-cores.json
"{\"version\": {\"major\": 1, \"minor\": 0},
 \"local\": [{\"cores\": [{\"id\": \"machine\", \"slots\": ${_cores}}]}]}
")

# The tests added in CMake are known now; those that gtest_discover_tests
# finds are defined as ctest reads the test files, each list in
# <target>_TESTS.
set(_stakecalc_tests "")
set(_stakecalc_targets "")
function(_stakecalc_collect_tests directory)
  get_property(_tests DIRECTORY ${directory} PROPERTY TESTS)
  get_property(_targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
  list(APPEND _stakecalc_tests ${_tests})
  list(APPEND _stakecalc_targets ${_targets})
  get_property(_subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
  foreach(_subdirectory IN LISTS _subdirectories)
    _stakecalc_collect_tests(${_subdirectory})
  endforeach()
  set(_stakecalc_tests "${_stakecalc_tests}" PARENT_SCOPE)
  set(_stakecalc_targets "${_stakecalc_targets}" PARENT_SCOPE)
endfunction()
_stakecalc_collect_tests(${CMAKE_SOURCE_DIR})

# ctest reads the test file of a folder, then those of its subfolders in
# order: the script of the folder added last here is read once every test
# is defined.
set(_script ${CMAKE_BINARY_DIR}/test-cores/one_core_per_test.cmake)
list(JOIN _stakecalc_tests "]=] [=[" _names)
file(WRITE ${_script}
"set(_tests [=[${_names}]=])
foreach(_target ${_stakecalc_targets})
  list(APPEND _tests \${\${_target}_TESTS})
endforeach()
if(_tests)
  set_tests_properties(\${_tests} PROPERTIES RESOURCE_GROUPS cores:1)
endif()
")
file(WRITE ${CMAKE_BINARY_DIR}/test-cores/CMakeLists.txt
     "set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${_script})\n")
add_subdirectory(${CMAKE_BINARY_DIR}/test-cores ${CMAKE_BINARY_DIR}/test-cores)
