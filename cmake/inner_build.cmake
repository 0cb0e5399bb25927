# The program built again inside the test build -- for Windows, for another
# processor, with the other form of the extended arithmetic -- and the skip
# that stands in for its suites where that cannot be done.
include(ExternalProject)

# stakecalc_inner_suites(<result> <test> <option> [HINT <text>]
#                        [MISSING <package>...])
#
# Sets <result> ON where the option is on and no package is missing;
# otherwise adds <test> as a skipped test naming the option or the packages
# (HINT follows the package names) and sets <result> OFF.
function(stakecalc_inner_suites result test option)
  cmake_parse_arguments(PARSE_ARGV 3 S "" "HINT" "MISSING")
  if(NOT ${option})
    stakecalc_skipped_test(${test} "${option} is OFF")
    set(${result} OFF PARENT_SCOPE)
  elseif(S_MISSING)
    list(JOIN S_MISSING " " _packages)
    stakecalc_skipped_test(${test} "not installed: ${_packages}${S_HINT}")
    set(${result} OFF PARENT_SCOPE)
  else()
    set(${result} ON PARENT_SCOPE)
  endif()
endfunction()

# The package whose GoogleTest sources an inner build for another system
# compiles, where they are missing.
function(stakecalc_missing_googletest_sources variable)
  if(NOT EXISTS /usr/src/googletest/googletest/src/gtest-all.cc)
    set(${variable} ${${variable}} googletest PARENT_SCOPE)
  endif()
endfunction()

# stakecalc_inner_jobs(<variable> <most>)
#
# How many tests an inner build's suites, run as one test here, run at once:
# <most>, or fewer where this build runs fewer (STAKECALC_TEST_CORES).
function(stakecalc_inner_jobs variable most)
  if(STAKECALC_TEST_CORES LESS most)
    set(most ${STAKECALC_TEST_CORES})
  endif()
  set(${variable} ${most} PARENT_SCOPE)
endfunction()

# stakecalc_inner_build(<target> BINARY_DIR <folder> [CMAKE_ARGS <arg>...]
#                       [BYPRODUCTS <file>...])
#
# The whole program and its suites from this source tree, configured with
# this build's type, warnings and publisher site, built every time the test
# build is.
function(stakecalc_inner_build target)
  cmake_parse_arguments(PARSE_ARGV 1 B "" "BINARY_DIR" "CMAKE_ARGS;BYPRODUCTS")
  ExternalProject_Add(${target}
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${B_BINARY_DIR}
    CMAKE_ARGS
      -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE}
      -DSTAKECALC_TESTS=ON
      -DSTAKECALC_WERROR=${STAKECALC_WERROR}
      -DSTAKECALC_PUBLISHER_SITE=${STAKECALC_PUBLISHER_SITE}
      ${B_CMAKE_ARGS}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${B_BYPRODUCTS})
endfunction()
