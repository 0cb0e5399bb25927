# stakecalc_dialogue_suite(<target> <program> <source>...)
#
# A transcript suite of this folder, built to run <program>: the shipped
# executable, or a script that runs a build of it under valgrind or Wine.
include_guard(GLOBAL)

function(stakecalc_dialogue_suite target program)
  list(TRANSFORM ARGN PREPEND ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/)
  add_executable(${target} ${ARGN})
  target_link_libraries(${target} PRIVATE stakecalc_process_runner GTest::gtest_main)
  target_include_directories(${target} PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_compile_definitions(${target} PRIVATE
    STAKECALC_TEST_EXECUTABLE="${program}"
    STAKECALC_TEST_PUBLISHER_SITE="${STAKECALC_PUBLISHER_SITE}")
endfunction()
