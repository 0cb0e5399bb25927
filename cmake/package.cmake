# This build's package, in BUILD/packages/: the Debian package of a Linux
# build, built from debian/ by dpkg-buildpackage (cmake/debian_package.sh;
# a cross build's for the architecture of its row of cmake/processor.cmake),
# and the zip of a Windows one, by the one call of cpack (CPack's settings
# are in cmake/install.cmake).
#
#   cmake --build BUILD --target stakecalc_package
#
# A build with the package suites makes it with everything else: the suites
# that install it, lint it, unpack it (a cross build's, from the native
# build) and compare it between two builds take it from there.  Without
# dpkg-buildpackage and debhelper a Linux build has no package target, and
# those suites say so.
option(STAKECALC_PACKAGE_SUITES
       "Make the package with the build, and run the suites of the installed forms" ON)

# cpack installs through the build's install rules, whose preinstall step
# would build `all` again, and with it this target, which runs cpack again
# (the Makefile generators recurse without end): installing builds nothing;
# the package's own dependencies below are built first.
set(CMAKE_SKIP_INSTALL_ALL_DEPENDENCY TRUE)

set(STAKECALC_PACKAGE_DIR ${CMAKE_BINARY_DIR}/packages)
set(_made ${STAKECALC_PACKAGE_DIR}/.made)
if(WIN32)
  # A fresh folder each time, holding the zip alone (CPack's staging tree
  # removed).
  add_custom_command(OUTPUT ${_made}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${STAKECALC_PACKAGE_DIR}
    COMMAND ${CMAKE_CPACK_COMMAND} --config ${CMAKE_BINARY_DIR}/CPackConfig.cmake
            -B ${STAKECALC_PACKAGE_DIR}
    COMMAND ${CMAKE_COMMAND} -E rm -rf ${STAKECALC_PACKAGE_DIR}/_CPack_Packages
    COMMAND ${CMAKE_COMMAND} -E touch ${_made}
    DEPENDS stakecalc ${STAKECALC_MANUALS} ${STAKECALC_MANUAL_TEXTS} ${PROJECT_SOURCE_DIR}/LICENSE
    COMMENT "Packaging the program into ${STAKECALC_PACKAGE_DIR}"
    VERBATIM)
else()
  find_program(STAKECALC_DPKG_BUILDPACKAGE dpkg-buildpackage)
  find_program(STAKECALC_DH dh)
  if(NOT STAKECALC_DPKG_BUILDPACKAGE OR NOT STAKECALC_DH)
    set(STAKECALC_PACKAGE_DIR "")
    return()
  endif()
  # The build folder, where it lies inside the sources, stays out of the copy.
  file(RELATIVE_PATH _inside ${PROJECT_SOURCE_DIR} ${CMAKE_BINARY_DIR})
  if(_inside MATCHES "^\\.\\.")
    set(_inside "")
  endif()
  # Rebuilt when a file of the program, of debian/ or of the build changes,
  # or one is added: package_inputs.sh lists them, as the package is made,
  # into a depfile (a folder globbed at configure time would be read again
  # at every build, and inside dpkg-buildpackage's build, whose debian/
  # changes under it, would run CMake again).
  set(_inputs ${CMAKE_BINARY_DIR}/package-inputs.d)
  # The package's build runs make with jobs of its own (DEB_BUILD_OPTIONS'
  # parallel=): a make that runs this command hands it no jobserver (the
  # rule is not marked recursive) but names one in MAKEFLAGS, and the
  # package's make would then warn and run one job at a time.
  add_custom_command(OUTPUT ${_made}
    COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS --unset=MAKELEVEL
            sh ${CMAKE_CURRENT_LIST_DIR}/debian_package.sh ${PROJECT_SOURCE_DIR}
            ${STAKECALC_PACKAGE_DIR} ${STAKECALC_PROCESSOR_DEBIAN} "${_inside}"
    COMMAND sh ${CMAKE_CURRENT_LIST_DIR}/package_inputs.sh ${PROJECT_SOURCE_DIR} ${_made} ${_inputs}
    COMMAND ${CMAKE_COMMAND} -E touch ${_made}
    DEPFILE ${_inputs}
    COMMENT "Building the Debian package into ${STAKECALC_PACKAGE_DIR}"
    VERBATIM)
endif()
if(STAKECALC_TESTS AND STAKECALC_PACKAGE_SUITES)
  add_custom_target(stakecalc_package ALL DEPENDS ${_made})
else()
  add_custom_target(stakecalc_package DEPENDS ${_made})
endif()
