# What a Windows build needs beyond the sources: cross-built programs run
# under Wine (GoogleTest is built from source: cmake/googletest.cmake).

# A report's addresses are looked up in the executable's debug information:
# in a PE file the symbol table alone does not let addr2line name a routine.
add_compile_options(-g)

if(CMAKE_CROSSCOMPILING)
  set(STAKECALC_WINE_PREFIX "${CMAKE_BINARY_DIR}/wine-prefix")
  configure_file(${CMAKE_CURRENT_LIST_DIR}/wine-run.sh.in ${CMAKE_BINARY_DIR}/wine-run
                 @ONLY FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ
                 GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  # Test discovery and CTest run every Windows program through it.
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_BINARY_DIR}/wine-run)
  if(STAKECALC_TESTS)
    # Making the prefix takes several seconds, longer than test discovery
    # waits for a program: it is made here, once.
    find_program(STAKECALC_WINE wine)
    if(NOT STAKECALC_WINE)
      message(FATAL_ERROR "The Windows test suites run under Wine, which is not installed "
                          "(Debian: wine and wine32); configure with -DSTAKECALC_TESTS=OFF "
                          "to build the program alone")
    endif()
    execute_process(COMMAND ${CMAKE_BINARY_DIR}/wine-run --prepare RESULT_VARIABLE _prepared)
    if(NOT _prepared EQUAL 0)
      message(FATAL_ERROR "Could not make the Wine prefix ${STAKECALC_WINE_PREFIX}")
    endif()
  endif()
endif()
