# The program built again inside the test build -- for Windows, for another
# processor, with the other form of the extended arithmetic -- and the skip
# that stands in for its suites where that cannot be done.
include(ExternalProject)

# stakecalc_inner_suites(<result> <test> <option> [HINT <text>]
#                        [MISSING <package>...])
#
# Sets <result> ON where the option is on and no package is missing;
# otherwise adds <test> as a skipped test naming the option or the packages
# (HINT follows the package names) and sets <result> OFF.  A build made
# inside another (STAKECALC_INNER_BUILD) does not own the suites it has
# switched off, the outer build does: there the skip is silent.
function(stakecalc_inner_suites result test option)
  cmake_parse_arguments(PARSE_ARGV 3 S "" "HINT" "MISSING")
  if(NOT ${option} AND STAKECALC_INNER_BUILD)
    set(${result} OFF PARENT_SCOPE)
  elseif(NOT ${option})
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

# How many compilers each inner build runs at once.  The outer build starts
# every inner build together (one per processor of cmake/processor.cmake,
# Windows, the software form), and each would otherwise run as many as the
# machine has cores: some hundred compilers of the test framework at
# 400 MB each, more memory than the machine has.  A quarter of the cores
# (or of CMAKE_BUILD_PARALLEL_LEVEL), at least 2, keeps the cores busy.
if(DEFINED ENV{CMAKE_BUILD_PARALLEL_LEVEL} AND "$ENV{CMAKE_BUILD_PARALLEL_LEVEL}" MATCHES "^[1-9][0-9]*$")
  set(_stakecalc_build_cores $ENV{CMAKE_BUILD_PARALLEL_LEVEL})
else()
  cmake_host_system_information(RESULT _stakecalc_build_cores QUERY NUMBER_OF_LOGICAL_CORES)
endif()
math(EXPR STAKECALC_INNER_BUILD_JOBS "(${_stakecalc_build_cores} + 3) / 4")
if(STAKECALC_INNER_BUILD_JOBS LESS 2)
  set(STAKECALC_INNER_BUILD_JOBS 2)
endif()

# stakecalc_inner_build(<target> BINARY_DIR <folder> [CMAKE_ARGS <arg>...]
#                       [BYPRODUCTS <file>...])
#
# The whole program and its suites from this source tree, configured with
# this build's type, warnings and publisher site, built every time the test
# build is, with STAKECALC_INNER_BUILD_JOBS compilers at once (its own,
# under a make too).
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
      -DSTAKECALC_INNER_BUILD=ON
      ${B_CMAKE_ARGS}
    # Its own jobs, not a share of a make's that runs this (whose MAKEFLAGS
    # name a jobserver the inner make would warn of and leave).
    BUILD_COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS --unset=MAKELEVEL
                  ${CMAKE_COMMAND} --build ${B_BINARY_DIR} --parallel ${STAKECALC_INNER_BUILD_JOBS}
    BUILD_ALWAYS ON
    INSTALL_COMMAND ""
    BUILD_BYPRODUCTS ${B_BYPRODUCTS})
endfunction()
