# CPack pre-build script: compresses the manual pages in the staging tree of
# a Debian package, as Debian keeps them (gzip -9n: no name, no time stamp,
# so the package is the same on every build).
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
file(GLOB_RECURSE _manuals "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*.[1-9]")
list(FILTER _manuals INCLUDE REGEX "/man/man[1-9]/[^/]+\\.[1-9]$")
foreach(_manual IN LISTS _manuals)
  execute_process(COMMAND gzip -9nf "${_manual}" RESULT_VARIABLE _result)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${_manual}: ${_result}")
  endif()
endforeach()
