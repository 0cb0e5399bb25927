# The error stop and the traps through the shipped dialogue: the program as
# this build makes it, and the whole program rebuilt at -O0 and at -O2
# (cmake/program_builds.cmake), since where a fault is delivered and which
# frames a report shows depend on code generation.  A cross build makes
# those programs, and the native build's suite runs them (tests/cross).
if(CMAKE_CROSSCOMPILING)
  return()
endif()

add_executable(runtime_e2e_tests runtime_report_test.cpp runtime_trap_test.cpp)
target_link_libraries(runtime_e2e_tests PRIVATE stakecalc_process_runner GTest::gtest_main)
target_compile_definitions(runtime_e2e_tests PRIVATE
  STAKECALC_TEST_PROGRAM="$<TARGET_FILE:stakecalc>"
  STAKECALC_TEST_PROGRAM_O0="$<TARGET_FILE:stakecalc_O0>"
  STAKECALC_TEST_PROGRAM_O2="$<TARGET_FILE:stakecalc_O2>"
  STAKECALC_TEST_PUBLISHER_SITE="${STAKECALC_PUBLISHER_SITE}")
add_dependencies(runtime_e2e_tests stakecalc stakecalc_O0 stakecalc_O2)
gtest_discover_tests(runtime_e2e_tests)
