# The Windows build inside the native one, and the suites that need both.
# The cross compiler builds stakecalc.exe and the Windows suites into
# windows/ of this build folder (an external project with the toolchain
# file of the `windows` preset, this build's type and its suites); their
# CTest runs them under Wine; native test programs run stakecalc.exe and the
# trap probe under Wine through the process runner.  Without the tools the
# suites are skipped, and say so.
option(STAKECALC_WINDOWS_SUITES
       "Build for 32-bit Windows and run the Windows suites under Wine (needs MinGW-w64 and Wine)" ON)

find_program(STAKECALC_MINGW_CXX i686-w64-mingw32-g++-posix)
find_program(STAKECALC_MINGW_ADDR2LINE i686-w64-mingw32-addr2line)
find_program(STAKECALC_MINGW_NM i686-w64-mingw32-nm)
find_program(STAKECALC_MINGW_OBJDUMP i686-w64-mingw32-objdump)
find_program(STAKECALC_WINE wine)
# Debian's wine32 puts the 32-bit loader there.
find_program(STAKECALC_WINE32 wine PATHS /usr/lib/wine NO_DEFAULT_PATH)
set(_missing "")
if(NOT STAKECALC_MINGW_CXX OR NOT STAKECALC_MINGW_ADDR2LINE OR NOT STAKECALC_MINGW_NM OR NOT STAKECALC_MINGW_OBJDUMP)
  list(APPEND _missing g++-mingw-w64-i686)
endif()
if(NOT STAKECALC_WINE)
  list(APPEND _missing wine)
endif()
if(NOT STAKECALC_WINE32)
  list(APPEND _missing wine32)
endif()
stakecalc_missing_googletest_sources(_missing)
stakecalc_inner_suites(_enabled windows_suites STAKECALC_WINDOWS_SUITES
                       HINT " (README: Building for Windows)" MISSING ${_missing})
if(NOT _enabled)
  return()
endif()

set(_windows ${CMAKE_BINARY_DIR}/windows)
stakecalc_inner_build(stakecalc_windows
  BINARY_DIR ${_windows}
  CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/cmake/toolchain-i686-w64-mingw32.cmake
  BYPRODUCTS ${_windows}/stakecalc.exe ${_windows}/tests/platform/windows/win32_trap_probe.exe)

# The routines in assembly as stakecalc.exe and the trap probe hold them:
# named by addr2line from the debug entries their sources carry, and the
# resumption's hand-over of the frame (tests/runtime/assembly_routines.sh).
add_test(NAME windows_assembly_routines
  COMMAND sh ${PROJECT_SOURCE_DIR}/tests/runtime/assembly_routines.sh ${PROJECT_SOURCE_DIR} x86 ${STAKECALC_MINGW_OBJDUMP}
          ${STAKECALC_MINGW_ADDR2LINE} ${STAKECALC_MINGW_NM}
          ${_windows}/stakecalc.exe ${_windows}/tests/platform/windows/win32_trap_probe.exe)

# One wineserver for every suite below, up from the first to the last.
add_test(NAME windows_wine_server_start COMMAND ${_windows}/wine-run --hold)
add_test(NAME windows_wine_server_stop COMMAND ${_windows}/wine-run --release)
set_tests_properties(windows_wine_server_start PROPERTIES FIXTURES_SETUP wine_server)
set_tests_properties(windows_wine_server_stop PROPERTIES FIXTURES_CLEANUP wine_server)

# The Windows build's own suites: unit tests, the backend, exit statuses,
# the fault sweep.
# A failed test is not run again: a rerun would hide a fault that comes and
# goes.  (The crashes at exit that once made one necessary came from Wine,
# and the test entry keeps clear of them: tests/support/windows_test_main.cpp.)
stakecalc_inner_jobs(_jobs 8)
add_test(NAME windows_suites_under_wine
  COMMAND ${CMAKE_CTEST_COMMAND} --test-dir ${_windows} --output-on-failure --no-tests=error -j ${_jobs})
set_tests_properties(windows_suites_under_wine PROPERTIES FIXTURES_REQUIRED wine_server
                     COST 15)  # COST: doc/testing.md

# The dialogue's transcripts, byte for byte, against stakecalc.exe.  The
# terminal cases stay native: Wine's console output adds escape codes.
file(GENERATE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/stakecalc-under-wine
  CONTENT "#!/bin/sh\nexec '${_windows}/wine-run' '${_windows}/stakecalc.exe' \"$@\"\n"
  FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
include(${PROJECT_SOURCE_DIR}/tests/e2e/dialogue_suite.cmake)
stakecalc_dialogue_suite(dialogue_wine_tests ${CMAKE_CURRENT_BINARY_DIR}/stakecalc-under-wine
                         dialogue_test.cpp)
add_dependencies(dialogue_wine_tests stakecalc_windows)
gtest_discover_tests(dialogue_wine_tests TEST_PREFIX "Wine." PROPERTIES FIXTURES_REQUIRED wine_server)

# The reports against the native program's, and the trap table, with the
# addresses looked up in the Windows executables; the letters on Wine's
# console in a terminal.
add_executable(windows_program_tests same_as_native_test.cpp trap_test.cpp console_letters_test.cpp)
target_link_libraries(windows_program_tests PRIVATE stakecalc_process_runner GTest::gtest_main)
target_compile_options(windows_program_tests PRIVATE -Wall -Wextra -Wshadow)
target_compile_definitions(windows_program_tests PRIVATE
  STAKECALC_WINE_RUN="${_windows}/wine-run"
  STAKECALC_WINDOWS_PROGRAM="${_windows}/stakecalc.exe"
  STAKECALC_WINDOWS_TRAP_PROBE="${_windows}/tests/platform/windows/win32_trap_probe.exe"
  STAKECALC_NATIVE_PROGRAM="$<TARGET_FILE:stakecalc>"
  STAKECALC_MINGW_ADDR2LINE="${STAKECALC_MINGW_ADDR2LINE}"
  STAKECALC_TEST_PUBLISHER_SITE="${STAKECALC_PUBLISHER_SITE}")
add_dependencies(windows_program_tests stakecalc_windows stakecalc)
gtest_discover_tests(windows_program_tests PROPERTIES FIXTURES_REQUIRED wine_server)
