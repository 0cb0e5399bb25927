# This build's package, made by the one call of cpack in the tree (CPack's
# settings are those of cmake/install.cmake): the Debian package of a Linux
# build, the zip of a Windows one, in BUILD/packages/.
#
#   cmake --build BUILD --target stakecalc_package
#
# A build with the package suites makes it with everything else: the suites
# that install it, lint it, unpack it (a cross build's, from the native
# build) and compare it between two builds take it from there.
option(STAKECALC_PACKAGE_SUITES
       "Make the package with the build, and run the suites of the installed forms" ON)

# cpack installs through the build's install rules, whose preinstall step
# would build `all` again, and with it this target, which runs cpack again
# (the Makefile generators recurse without end): installing builds nothing;
# the package's own dependencies below are built first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(STAKECALC_PACKAGE_DIR ${CMAKE_BINARY_DIR}/packages)
set(_made ${STAKECALC_PACKAGE_DIR}/.made)
set(_inputs stakecalc ${STAKECALC_MANUAL} ${PROJECT_SOURCE_DIR}/LICENSE)
if(WIN32)
  list(APPEND _inputs ${STAKECALC_MANUAL_TEXT})
else()
  list(APPEND _inputs ${PROJECT_SOURCE_DIR}/packaging/debian/copyright
       ${PROJECT_SOURCE_DIR}/packaging/debian/changelog
       ${PROJECT_SOURCE_DIR}/packaging/debian/lintian-overrides
       ${CMAKE_CURRENT_LIST_DIR}/debian_package_files.cmake)
endif()
# A fresh folder each time, holding the package alone (CPack's staging tree
# removed), so that a suite finds exactly one file in it.
add_custom_command(OUTPUT ${_made}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${STAKECALC_PACKAGE_DIR}
  COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
          -B ${STAKECALC_PACKAGE_DIR}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${STAKECALC_PACKAGE_DIR}/_CPack_Packages
  COMMAND ${CMAKE_COMMAND} -E touch ${_made}
  DEPENDS ${_inputs}
  COMMENT "Packaging the program into ${STAKECALC_PACKAGE_DIR}"
  VERBATIM)
if(STAKECALC_TESTS AND STAKECALC_PACKAGE_SUITES)
  add_custom_target(stakecalc_package ALL DEPENDS ${_made})
else()
  add_custom_target(stakecalc_package DEPENDS ${_made})
endif()
