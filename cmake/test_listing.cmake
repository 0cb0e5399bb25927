# The tests of build folder BUILD as ctest reads them, for the checks that
# list them (read with include() by a script run as a test).  ctest writes
# the log of a run into the folder it is given, where it would overwrite the
# log of the run the check is part of (ctest's own "Output from these tests
# are in" and cmake/skip_reasons.sh read it): it is given a folder WORK of
# the check's own, whose test file reads BUILD's.  GoogleTest's stand-ins
# for a test program not built yet (<target>_NOT_BUILT, as where only
# native_tests is built) are left out: no test of the build, they fail
# where they are run, saying so.
function(stakecalc_list_tests ctest build work variable)
  get_filename_component(build ${build} ABSOLUTE)
  file(WRITE ${work}/CTestTestfile.cmake "subdirs(\"${build}\")\n")
  execute_process(COMMAND ${ctest} --test-dir ${work} --show-only=json-v1 -E "_NOT_BUILT$"
                  OUTPUT_VARIABLE _json RESULT_VARIABLE _status)
  if(NOT _status EQUAL 0)
    message(FATAL_ERROR "ctest --show-only failed (${_status})")
  endif()
  set(${variable} "${_json}" PARENT_SCOPE)
endfunction()

# Whether the test TEST (one entry of that listing's "tests", as JSON) has
# the property PROPERTY, into FOUND, and its value (JSON) into VALUE.
function(stakecalc_test_property test property found value)
  set(${found} OFF PARENT_SCOPE)
  string(JSON _properties ERROR_VARIABLE _none GET "${test}" properties)
  if(_none)
    return()
  endif()
  string(JSON _n LENGTH "${_properties}")
  math(EXPR _last "${_n} - 1")
  foreach(_p RANGE ${_last})
    string(JSON _name GET "${_properties}" ${_p} name)
    if(_name STREQUAL property)
      string(JSON _value GET "${_properties}" ${_p} value)
      set(${found} ON PARENT_SCOPE)
      set(${value} "${_value}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
endfunction()
