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

# The software form leaves the delivery of a fault to the runtime
# (runtime/extended_fault_delivery.cpp, with the trap table that maps the
# format's fault codes): STAKECALC_EXTENDED_DELIVERY is what a test program
# that computes in the format without the rest of the runtime links for it,
# with a backend.  Empty in the x87 form, where the processor delivers.
set(STAKECALC_EXTENDED_DELIVERY "")
if(STAKECALC_EXTENDED STREQUAL "software")
  set(STAKECALC_EXTENDED_DELIVERY stakecalc_runtime)
endif()
