# What a Windows build needs beyond the sources: cross-built programs run
# under Wine, and GoogleTest compiled from source for the tests.

# A report's addresses are looked up in the executable's debug information:
# in a PE file the symbol table alone does not let addr2line name a routine.
add_compile_options(-g)

if(CMAKE_CROSSCOMPILING)
  set(STAKECALC_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run
                 @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                 GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  # Test discovery and CTest run every Windows program through it.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
  if(STAKECALC_TESTS)
    # Making the prefix takes several seconds, longer than test discovery
    # waits for a program: it is made here, once.
    find_program(STAKECALC_WINE wine)
    if(NOT STAKECALC_WINE)
      message(FATAL_ERROR "The Windows test suites run under Wine, which is not installed "
                          "(Debian: wine and wine32); configure with -DSTAKECALC_TESTS=OFF "
                          "to build the program alone")
    endif()
    execute_process(COMMAND ${CMAKE_BINARY_DIR}/wine-run --prepare RESULT_VARIABLE _prepared)
    if(NOT _prepared EQUAL 0)
      message(FATAL_ERROR "Could not make the Wine prefix ${STAKECALC_WINE_PREFIX}")
    endif()
  endif()
endif()

if(STAKECALC_TESTS)
  # Debian's googletest package ships the sources only; the test suites'
  # find_package(GTest) then finds these targets.
  set(STAKECALC_GOOGLETEST_SOURCE /usr/src/googletest CACHE PATH "GoogleTest sources")
  set(_gtest ${STAKECALC_GOOGLETEST_SOURCE}/googletest)
  set(_gmock ${STAKECALC_GOOGLETEST_SOURCE}/googlemock)
  if(NOT EXISTS ${_gtest}/src/gtest-all.cc)
    message(FATAL_ERROR "GoogleTest sources not found in ${STAKECALC_GOOGLETEST_SOURCE} "
                        "(Debian package googletest)")
  endif()
  add_library(stakecalc_gtest STATIC ${_gtest}/src/gtest-all.cc ${_gmock}/src/gmock-all.cc)
  target_include_directories(stakecalc_gtest SYSTEM PUBLIC ${_gtest}/include ${_gmock}/include)
  target_include_directories(stakecalc_gtest PRIVATE ${_gtest} ${_gmock})
  add_library(stakecalc_gtest_main STATIC ${PROJECT_SOURCE_DIR}/tests/support/windows_test_main.cpp)
  target_link_libraries(stakecalc_gtest_main PUBLIC stakecalc_gtest)
  add_library(GTest::gtest ALIAS stakecalc_gtest)
  add_library(GTest::gmock ALIAS stakecalc_gtest)
  add_library(GTest::gtest_main ALIAS stakecalc_gtest_main)
  add_library(GTest::gmock_main ALIAS stakecalc_gtest_main)
  file(WRITE ${CMAKE_FIND_PACKAGE_REDIRECTS_DIR}/gtest-config.cmake
       "# GoogleTest is built from source by cmake/windows_build.cmake.\n")
endif()
