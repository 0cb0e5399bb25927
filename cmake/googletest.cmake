# GoogleTest for the test suites: the installed package (Debian:
# libgtest-dev) where there is one, else built here from the sources of
# Debian's googletest package.  A Windows build always builds it, with an
# entry of its own (tests/support/windows_test_main.cpp).  Either way the
# suites link GTest::gtest_main.
if(NOT WIN32)
  find_package(GTest CONFIG QUIET)
  if(GTest_FOUND)
    return()
  endif()
endif()

set(STAKECALC_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
set(_gtest ${STAKECALC_GOOGLETEST_SOURCE}/googletest)
if(NOT EXISTS ${_gtest}/src/gtest-all.cc)
  message(FATAL_ERROR "GoogleTest not found: neither installed (Debian package libgtest-dev) "
                      "nor its sources in ${STAKECALC_GOOGLETEST_SOURCE} (Debian package googletest)")
endif()
message(STATUS "GoogleTest: built from ${STAKECALC_GOOGLETEST_SOURCE}")

# GoogleTest alone (no suite uses GoogleMock, a quarter of the compile) and
# its entry, as objects that each suite links: no archive holds a second
# copy of them.
if(WIN32)
  set(_main ${PROJECT_SOURCE_DIR}/tests/support/windows_test_main.cpp)
else()
  set(_main ${_gtest}/src/gtest_main.cc)
endif()
add_library(stakecalc_gtest_main OBJECT ${_gtest}/src/gtest-all.cc ${_main})
# The framework is not under test and its own time in a run is nothing
# beside the programs' and the emulators' (the suites under qemu take as
# long either way): no optimisation and no debug information, in a third of
# the build type's time and a tenth of its bytes.
set_source_files_properties(${_gtest}/src/gtest-all.cc PROPERTIES COMPILE_OPTIONS "-O0;-g0")
target_include_directories(stakecalc_gtest_main SYSTEM PUBLIC ${_gtest}/include)
target_include_directories(stakecalc_gtest_main PRIVATE ${_gtest})
if(NOT WIN32)
  find_package(Threads REQUIRED)
  target_link_libraries(stakecalc_gtest_main PUBLIC Threads::Threads)
endif()
add_library(GTest::gtest_main ALIAS stakecalc_gtest_main)
