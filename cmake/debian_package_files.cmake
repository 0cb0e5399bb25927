# CPack pre-build script of the Debian package: the files that Debian wants
# beside the program, put into the staging tree.  The manual pages and the
# changelog are compressed as Debian keeps them (gzip -9n: no name, no time
# stamp, so the package is the same on every build); the copyright file
# and the lintian overrides go in as they are.
if(NOT CPACK_GENERATOR STREQUAL "DEB")
  return()
endif()
set(_root "${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX}")
set(_doc "${_root}/share/doc/${CPACK_PACKAGE_NAME}")
set(_files "${CPACK_STAKECALC_PACKAGING_FILES}")
set(_overrides "${_root}/share/lintian/overrides")
# Modes set here, not left to the umask of the build.
file(MAKE_DIRECTORY "${_doc}" "${_overrides}")
file(CHMOD "${_root}/share/doc" "${_doc}" "${_root}/share/lintian" "${_overrides}" DIRECTORY_PERMISSIONS
     OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
file(COPY_FILE "${_files}/copyright" "${_doc}/copyright")
file(COPY_FILE "${_files}/changelog" "${_doc}/changelog")
file(COPY_FILE "${_files}/lintian-overrides" "${_overrides}/${CPACK_PACKAGE_NAME}")
file(CHMOD "${_doc}/copyright" "${_doc}/changelog" "${_overrides}/${CPACK_PACKAGE_NAME}"
     FILE_PERMISSIONS OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)

file(GLOB_RECURSE _manuals "${_root}/*.[1-9]")
list(FILTER _manuals INCLUDE REGEX "/man/man[1-9]/[^/]+\\.[1-9]$")
foreach(_file IN LISTS _manuals ITEMS "${_doc}/changelog")
  execute_process(COMMAND gzip -9nf "${_file}" RESULT_VARIABLE _result)
  if(NOT _result EQUAL 0)
    message(FATAL_ERROR "gzip failed on ${_file}: ${_result}")
  endif()
endforeach()
