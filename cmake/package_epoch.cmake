# CPack project configuration: the packages' time stamp, the build's
# SOURCE_DATE_EPOCH (cmake/reproducible.cmake), unless the environment of
# cpack sets one.  CPack stamps every file and archive member with it.
if(NOT DEFINED ENV{SOURCE_DATE_EPOCH})
  set(ENV{SOURCE_DATE_EPOCH} "${CPACK_STAKECALC_SOURCE_DATE_EPOCH}")
endif()
