# The error stop and the traps through the shipped dialogue: the program as
# this build makes it, and the whole program rebuilt at -O0 and at -O2, since
# where a fault is delivered and which frames a report shows depend on code
# generation.
set(_program_sources "")
foreach(_target stakecalc_conversions stakecalc_streams stakecalc_runtime stakecalc_platform_posix
        stakecalc_entry stakecalc)
  get_target_property(_dir ${_target} SOURCE_DIR)
  get_target_property(_sources ${_target} SOURCES)
  foreach(_source ${_sources})
    if(IS_ABSOLUTE ${_source})
      list(APPEND _program_sources ${_source})
    else()
      list(APPEND _program_sources ${_dir}/${_source})
    endif()
  endforeach()
endforeach()
foreach(_level O0 O2)
  add_executable(stakecalc_${_level} ${_program_sources})
  target_include_directories(stakecalc_${_level} PRIVATE ${PROJECT_SOURCE_DIR} ${STAKECALC_GENERATED_DIR})
  target_compile_definitions(stakecalc_${_level} PRIVATE $<TARGET_PROPERTY:stakecalc,COMPILE_DEFINITIONS>)
  target_link_libraries(stakecalc_${_level} PRIVATE stakecalc_program_flags)
  target_compile_options(stakecalc_${_level} PRIVATE -${_level} -fno-optimize-sibling-calls)
  target_link_options(stakecalc_${_level} PRIVATE -static-pie)
endforeach()

add_executable(runtime_e2e_tests runtime_report_test.cpp runtime_trap_test.cpp)
target_link_libraries(runtime_e2e_tests PRIVATE stakecalc_process_runner GTest::gtest_main)
target_compile_definitions(runtime_e2e_tests PRIVATE
  STAKECALC_TEST_PROGRAM="$<TARGET_FILE:stakecalc>"
  STAKECALC_TEST_PROGRAM_O0="$<TARGET_FILE:stakecalc_O0>"
  STAKECALC_TEST_PROGRAM_O2="$<TARGET_FILE:stakecalc_O2>"
  STAKECALC_TEST_PUBLISHER_SITE="${STAKECALC_PUBLISHER_SITE}")
add_dependencies(runtime_e2e_tests stakecalc stakecalc_O0 stakecalc_O2)
gtest_discover_tests(runtime_e2e_tests)
