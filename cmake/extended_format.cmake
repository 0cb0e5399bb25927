# Which extended arithmetic the program computes in: the x87's own (x86 and
# x86-64 only), or the same format in software, bit for bit.  Only
# extended/extended.h looks at the definition this sets.
# The default is the processor's FORM (cmake/processor.cmake).
set(STAKECALC_EXTENDED ${STAKECALC_PROCESSOR_FORM} CACHE STRING
    "Extended arithmetic: x87 (the processor's own, x86 only) or software")
set_property(CACHE STAKECALC_EXTENDED PROPERTY STRINGS x87 software)
if(STAKECALC_EXTENDED STREQUAL "software")
  add_compile_definitions(STAKECALC_EXTENDED_SOFTWARE)
elseif(NOT STAKECALC_EXTENDED STREQUAL "x87")
  message(FATAL_ERROR "STAKECALC_EXTENDED is x87 or software, not '${STAKECALC_EXTENDED}'")
endif()

