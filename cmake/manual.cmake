# The manual pages: doc/stakecalc.1.in in English and doc/stakecalc.fr.1.in
# in French (UTF-8), each with this build's version and publisher's web
# address filled in (in roff, a hyphen that must stay a hyphen-minus is
# written \-).  The pages hold the parts for Linux and for Windows alike,
# in roff conditionals on the number register "windows": a Linux build
# installs them as they are, where the register is unset and so 0; a
# Windows build renders them as text with the register set to 1.
#
# Sets STAKECALC_MANUAL (the English page), STAKECALC_MANUALS (both pages)
# and, on Windows, STAKECALC_MANUAL_TEXTS (both texts).
include(GNUInstallDirs)

set(STAKECALC_MANUAL_DATE 2026-12-24)
string(REPLACE "-" "\\-" STAKECALC_MANUAL_SITE "${STAKECALC_PUBLISHER_SITE}")

# Language, its template, its installed folder under the manual folder, and
# the name of its Windows text.
set(_manuals
  "en|stakecalc.1.in|man1|stakecalc.txt"
  "fr|stakecalc.fr.1.in|fr/man1|stakecalc-fr.txt")
set(STAKECALC_MANUALS "")
set(STAKECALC_MANUAL_TEXTS "")
if(WIN32)
  find_program(STAKECALC_GROFF groff REQUIRED)
endif()
foreach(_manual IN LISTS _manuals)
  string(REPLACE "|" ";" _fields "${_manual}")
  list(GET _fields 0 _language)
  list(GET _fields 1 _template)
  list(GET _fields 2 _folder)
  list(GET _fields 3 _text)
  set(_page ${CMAKE_BINARY_DIR}/doc/${_language}/stakecalc.1)
  configure_file(${PROJECT_SOURCE_DIR}/doc/${_template} ${_page} @ONLY)
  list(APPEND STAKECALC_MANUALS ${_page})
  if(WIN32)
    # Windows text: Windows-1252 like the program's own texts, CR LF line
    # ends, rendered on the build machine.
    set(_output ${CMAKE_BINARY_DIR}/doc/${_text})
    add_custom_command(OUTPUT ${_output}
      COMMAND ${CMAKE_COMMAND} -DGROFF=${STAKECALC_GROFF} -DINPUT=${_page} -DOUTPUT=${_output}
              -P ${CMAKE_CURRENT_LIST_DIR}/render_manual_text.cmake
      DEPENDS ${_page} ${CMAKE_CURRENT_LIST_DIR}/render_manual_text.cmake
      COMMENT "Rendering the ${_language} manual page as Windows text")
    list(APPEND STAKECALC_MANUAL_TEXTS ${_output})
    install(FILES ${_output} DESTINATION .)
  else()
    install(FILES ${_page} DESTINATION ${CMAKE_INSTALL_MANDIR}/${_folder})
  endif()
endforeach()
list(GET STAKECALC_MANUALS 0 STAKECALC_MANUAL)
if(WIN32)
  add_custom_target(stakecalc_manual_text ALL DEPENDS ${STAKECALC_MANUAL_TEXTS})
endif()
