# Which extended arithmetic the program computes in: the x87's own (x86 and
# x86-64 only), or the same format in software, bit for bit.  Only
# console/extended.h looks at the definition this sets.
if(CMAKE_SYSTEM_PROCESSOR MATCHES "^([xX]86_64|AMD64|amd64|i[3-6]86|x86)$")
  set(_stakecalc_extended_default x87)
else()
  set(_stakecalc_extended_default software)
endif()
set(STAKECALC_EXTENDED ${_stakecalc_extended_default} CACHE STRING
    "Extended arithmetic: x87 (the processor's own, x86 only) or software")
set_property(CACHE STAKECALC_EXTENDED PROPERTY STRINGS x87 software)
if(STAKECALC_EXTENDED STREQUAL "software")
  add_compile_definitions(STAKECALC_EXTENDED_SOFTWARE)
elseif(NOT STAKECALC_EXTENDED STREQUAL "x87")
  message(FATAL_ERROR "STAKECALC_EXTENDED is x87 or software, not '${STAKECALC_EXTENDED}'")
endif()
