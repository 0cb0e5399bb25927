# Lists the tests of build folder BUILD as ctest reads them and fails if
# one of them takes no core: ctest would then start it beside as many
# others as there are cores.
#   cmake -DCTEST=ctest -DBUILD=folder -DWORK=folder -P every_test_takes_one_core.cmake
include(${CMAKE_CURRENT_LIST_DIR}/../test_listing.cmake)
stakecalc_list_tests(${CTEST} ${BUILD} ${WORK} _json)
string(JSON _count LENGTH "${_json}" tests)
set(_without "")
math(EXPR _last "${_count} - 1")
foreach(_i RANGE ${_last})
  string(JSON _test GET "${_json}" tests ${_i})
  string(JSON _name GET "${_test}" name)
  stakecalc_test_property("${_test}" RESOURCE_GROUPS _has _groups)
  if(NOT _has)
    list(APPEND _without ${_name})
  endif()
endforeach()
if(_without)
  list(JOIN _without "\n  " _list)
  message(FATAL_ERROR "tests that take no core:\n  ${_list}")
endif()
message(STATUS "each of the ${_count} tests takes one core")
