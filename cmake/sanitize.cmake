# AddressSanitizer and UndefinedBehaviorSanitizer for the whole build: the
# program, its libraries and every test program.  Every program variant of
# such a build is linked dynamically (cmake/program_variant.cmake).
option(STAKECALC_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)

if(STAKECALC_SANITIZE)
  stakecalc_sanitizer_flags(_compile _link address undefined)
  add_compile_options(${_compile})
  add_link_options(${_link})
  # Where the sanitize test preset has AddressSanitizer write its reports.
  file(MAKE_DIRECTORY ${CMAKE_BINARY_DIR}/sanitizer-logs)
endif()
