# Renders a manual page as plain text for Windows: its Windows parts (the
# register "windows" at 1, under which the page gives itself a title and
# ragged lines), its UTF-8 source read as such (-k), groff's Latin-1 output
# (whose letters are the same bytes in Windows-1252), no overstriking or
# escape sequences, CR LF line ends.
#   cmake -DGROFF=groff -DINPUT=stakecalc.1 -DOUTPUT=stakecalc.txt -P render_manual_text.cmake
execute_process(
  COMMAND "${GROFF}" -man -k -rwindows=1 -Tlatin1 -P-cbou -ww "${INPUT}"
  OUTPUT_VARIABLE _text
  ERROR_VARIABLE _warnings
  RESULT_VARIABLE _result)
if(NOT _result EQUAL 0 OR NOT _warnings STREQUAL "")
  message(FATAL_ERROR "groff could not render ${INPUT} cleanly (${_result}):\n${_warnings}")
endif()
string(REPLACE "\n" "\r\n" _text "${_text}")
file(WRITE "${OUTPUT}" "${_text}")
