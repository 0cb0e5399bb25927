# Installation and packages.
#
# `cmake --install` puts the program in bin/ and its manual page in
# share/man/man1/.  CPack makes, of a Windows build, a zip holding
# stakecalc.exe with the manual and the licence as plain text: its settings
# are here, and cmake/package.cmake calls it.  A Linux build's Debian package
# comes from debian/ (cmake/package.cmake too).
include(GNUInstallDirs)

# The manual page, with this build's version and publisher's web address
# (in roff, a hyphen that must stay a hyphen-minus is written \-), and the
# parts for this build's system: the lines from a `.\" {linux` or
# `.\" {windows` comment to the next `.\" }` are kept for that system only.
set(STAKECALC_MANUAL_DATE 2026-12-22)
string(REPLACE "-" "\\-" STAKECALC_MANUAL_SITE "${STAKECALC_PUBLISHER_SITE}")
set(STAKECALC_MANUAL ${CMAKE_BINARY_DIR}/doc/stakecalc.1)
set(_template ${PROJECT_SOURCE_DIR}/doc/stakecalc.1.in)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${_template})
file(READ ${_template} _page)
if(WIN32)
  set(_own windows)
  set(_other linux)
else()
  set(_own linux)
  set(_other windows)
endif()
set(_end ".\\\" }\n")
while(TRUE)
  string(FIND "${_page}" ".\\\" {${_other}\n" _start)
  if(_start EQUAL -1)
    break()
  endif()
  string(SUBSTRING "${_page}" ${_start} -1 _rest)
  string(FIND "${_rest}" "${_end}" _length)
  if(_length EQUAL -1)
    message(FATAL_ERROR "${_template}: a {${_other} part without its end")
  endif()
  string(LENGTH "${_end}" _end_length)
  math(EXPR _after "${_start} + ${_length} + ${_end_length}")
  string(SUBSTRING "${_page}" 0 ${_start} _before)
  string(SUBSTRING "${_page}" ${_after} -1 _rest)
  set(_page "${_before}${_rest}")
endwhile()
string(REPLACE ".\\\" {${_own}\n" "" _page "${_page}")
string(REPLACE "${_end}" "" _page "${_page}")
file(CONFIGURE OUTPUT ${STAKECALC_MANUAL} CONTENT "${_page}" @ONLY)

if(WIN32)
  # A flat folder: the program and its manual as Windows text (Windows-1252
  # like the program's own texts, CR LF line ends), rendered on the build
  # machine.
  find_program(STAKECALC_GROFF groff REQUIRED)
  set(STAKECALC_MANUAL_TEXT ${CMAKE_BINARY_DIR}/doc/stakecalc.txt)
  add_custom_command(OUTPUT ${STAKECALC_MANUAL_TEXT}
    COMMAND ${CMAKE_COMMAND} -DGROFF=${STAKECALC_GROFF} -DINPUT=${STAKECALC_MANUAL}
            -DOUTPUT=${STAKECALC_MANUAL_TEXT} -P ${CMAKE_CURRENT_LIST_DIR}/render_manual_text.cmake
    DEPENDS ${STAKECALC_MANUAL} ${CMAKE_CURRENT_LIST_DIR}/render_manual_text.cmake
    COMMENT "Rendering the manual page as Windows text")
  add_custom_target(stakecalc_manual_text ALL DEPENDS ${STAKECALC_MANUAL_TEXT})
  # The licence as Windows text too.
  configure_file(${PROJECT_SOURCE_DIR}/LICENSE ${CMAKE_BINARY_DIR}/doc/LICENSE.txt
                 @ONLY NEWLINE_STYLE CRLF)
  install(TARGETS stakecalc RUNTIME DESTINATION .)
  install(FILES ${STAKECALC_MANUAL_TEXT} ${CMAKE_BINARY_DIR}/doc/LICENSE.txt DESTINATION .)
else()
  install(TARGETS stakecalc RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${STAKECALC_MANUAL} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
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
