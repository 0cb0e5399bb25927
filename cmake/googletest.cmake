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
set(_gmock ${STAKECALC_GOOGLETEST_SOURCE}/googlemock)
if(NOT EXISTS ${_gtest}/src/gtest-all.cc)
  message(FATAL_ERROR "GoogleTest not found: neither installed (Debian package libgtest-dev) "
                      "nor its sources in ${STAKECALC_GOOGLETEST_SOURCE} (Debian package googletest)")
endif()
message(STATUS "GoogleTest: built from ${STAKECALC_GOOGLETEST_SOURCE}")

add_library(stakecalc_gtest STATIC ${_gtest}/src/gtest-all.cc ${_gmock}/src/gmock-all.cc)
target_include_directories(stakecalc_gtest SYSTEM PUBLIC ${_gtest}/include ${_gmock}/include)
target_include_directories(stakecalc_gtest PRIVATE ${_gtest} ${_gmock})
if(WIN32)
  add_library(stakecalc_gtest_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/windows_test_main.cpp)
else()
  find_package(Threads REQUIRED)
  target_link_libraries(stakecalc_gtest PUBLIC Threads::Threads)
  add_library(stakecalc_gtest_main STATIC ${_gtest}/src/gtest_main.cc)
endif()
target_link_libraries(stakecalc_gtest_main PUBLIC stakecalc_gtest)
add_library(GTest::gtest ALIAS stakecalc_gtest)
add_library(GTest::gmock ALIAS stakecalc_gtest)
add_library(GTest::gtest_main ALIAS stakecalc_gtest_main)
add_library(GTest::gmock_main ALIAS stakecalc_gtest_main)
