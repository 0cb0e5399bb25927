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
