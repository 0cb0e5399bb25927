# AddressSanitizer and UndefinedBehaviorSanitizer for the whole build: the
# program, its libraries and every test program.  Any finding ends the
# process (no recovery), so a test that meets one fails.
option(STAKECALC_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(STAKECALC_SANITIZE)
  # An integer division by zero is a trap the program turns into run-time
  # error 200 (its trap tests raise one on purpose): the sanitizer's own
  # check would end the process before the trap could.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize=integer-divide-by-zero
                      -fno-sanitize-recover=all)
  add_link_options(-fsanitize=address,undefined)
  # Where the sanitize test preset has AddressSanitizer write its reports.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/sanitizer-logs)

  # The sanitizer runtimes need the dynamic loader: every executable that
  # asks for a static link is linked dynamically instead.
  function(_stakecalc_link_dynamically directory)
    get_property(_targets DIRECTORY ${directory} PROPERTY BUILDSYSTEM_TARGETS)
    foreach(_target IN LISTS _targets)
      get_target_property(_options ${_target} LINK_OPTIONS)
      if(_options)
        list(REMOVE_ITEM _options -static-pie -static)
        set_property(TARGET ${_target} PROPERTY LINK_OPTIONS "${_options}")
      endif()
    endforeach()
    get_property(_subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    foreach(_subdirectory IN LISTS _subdirectories)
      _stakecalc_link_dynamically(${_subdirectory})
    endforeach()
  endfunction()
  cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _stakecalc_link_dynamically
                 ${CMAKE_SOURCE_DIR})
endif()
