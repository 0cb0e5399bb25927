# The same commit gives the same bytes, whatever folder it is built in and
# whenever: a report's addresses from anyone's build of a release then
# resolve against the release's own binary.
#
# No build path in any output, and every file named by its path in the
# source tree (app/stake_dialogue.h), or in the build folder for the files
# the build makes (build/...): in debug information, __FILE__ and the like.
# The compilation folder the debug information records (the build folder)
# is left empty, since a symbol lookup tool writes it in front of every
# relative name (build/./app/...), and so is the one the assembler writes
# into the line table itself (GNU as takes its own map).  The build
# folder's maps come after the source folder's, since it may lie inside the
# source folder and the last matching map wins; the one for the folder
# itself matches only the compilation folder, as every file in the folder
# is matched by the map with the slash after it too.
add_compile_options(-ffile-prefix-map=${PROJECT_SOURCE_DIR}/=
                    -ffile-prefix-map=${CMAKE_BINARY_DIR}=
                    -ffile-prefix-map=${CMAKE_BINARY_DIR}/=build/)
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
  add_compile_options(-Wa,--debug-prefix-map=${CMAKE_BINARY_DIR}=)
endif()
if(WIN32)
  # A PE file holds its link time unless told not to.
  add_link_options(-Wl,--no-insert-timestamp)
endif()

# The time stamp of every file in the packages: SOURCE_DATE_EPOCH where it
# is set, else the date of the commit, else that of the changelog's latest
# entry (cmake/package_epoch.cmake hands it to CPack).
if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(STAKECALC_SOURCE_DATE_EPOCH "$ENV{SOURCE_DATE_EPOCH}")
else()
  find_package(Git QUIET)
  if(GIT_FOUND)
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} log -1 --format=%ct
                    OUTPUT_VARIABLE STAKECALC_SOURCE_DATE_EPOCH
                    OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    # A new commit or checkout configures again, for its own date.
    execute_process(COMMAND ${GIT_EXECUTABLE} -C ${PROJECT_SOURCE_DIR} rev-parse --absolute-git-dir
                    OUTPUT_VARIABLE _git_dir OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(EXISTS "${_git_dir}/logs/HEAD")
      set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS "${_git_dir}/logs/HEAD")
    endif()
  endif()
  if(NOT STAKECALC_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
    file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog _signature
         REGEX "^ -- .*>  " LIMIT_COUNT 1)
    string(REGEX REPLACE "^ -- .*>  " "" _date "${_signature}")
    execute_process(COMMAND date -u -d "${_date}" +%s
                    OUTPUT_VARIABLE STAKECALC_SOURCE_DATE_EPOCH OUTPUT_STRIP_TRAILING_WHITESPACE)
  endif()
endif()
if(NOT STAKECALC_SOURCE_DATE_EPOCH MATCHES "^[0-9]+$")
  message(FATAL_ERROR "No time stamp for the packages: set SOURCE_DATE_EPOCH")
endif()
