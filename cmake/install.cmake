# Installation and packages.
#
# `cmake --install` puts the program in bin/ and its manual pages in
# share/man/man1/ and share/man/fr/man1/.  CPack makes, of a Windows build, a zip holding
# stakecalc.exe with the manual and the licence as plain text: its settings
# are here, and cmake/package.cmake calls it.  A Linux build's Debian package
# comes from debian/ (cmake/package.cmake too).
include(GNUInstallDirs)

# The manual pages, English and French (cmake/manual.cmake).
include(${CMAKE_CURRENT_LIST_DIR}/manual.cmake)

if(WIN32)
  # The licence as Windows text, beside the manuals.
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/doc/LICENSE.txt
                 @ONLY NEWLINE_STYLE CRLF)
  install(TARGETS stakecalc RUNTIME DESTINATION .)
  install(FILES ${CMAKE_BINARY_DIR}/doc/LICENSE.txt DESTINATION .)
else()
  install(TARGETS stakecalc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
endif()

# The Windows zip, by CPack (cmake/package.cmake calls it); the Debian
# package is built from debian/ by dpkg-buildpackage.
if(NOT WIN32)
  return()
endif()
set(CPACK_PACKAGE_NAME stakecalc)
set(CPACK_PACKAGE_VENDOR stakecalc)
# The program keeps its symbols: they name the routines at the addresses
# that a run-time error report prints.
set(CPACK_STRIP_FILES OFF)
# The same bytes on every build of a commit.
set(CPACK_STAKECALC_SOURCE_DATE_EPOCH ${STAKECALC_SOURCE_DATE_EPOCH})
set(CPACK_PROJECT_CONFIG_FILE ${CMAKE_CURRENT_LIST_DIR}/package_epoch.cmake)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE
    GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_GENERATOR ZIP)
set(CPACK_SYSTEM_NAME win32)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
