# The program's modules and the ways the program is built from them.
#
# Each folder of the program lists the sources of its modules once, with
# stakecalc_module().  Everything compiled from those lists is made by
# stakecalc_program_variant(): the shipped program, its -O0 and -O2
# rebuilds, its dynamically linked twin, the in-process harness, the
# fuzzers' instrumented copies and the module libraries the unit suites
# link.  A variant chooses its optimisation, backend, sanitizers and link;
# the rest -- include folders, the flags of the program's own code
# (stakecalc_program_flags), the link hardening -- is the same for all.
#
# A module is compiled once at the build's own flags, and every variant
# that takes it at those flags (the program, its dynamic twin, the module
# libraries, the harness; a rebuild at the build's own optimisation) is
# made from those objects: the same code byte for byte, compiled once.  A
# variant with another optimisation or sanitizers compiles its own.

# The modules of the whole program, and the backend of the system built for.
set(STAKECALC_PROGRAM_MODULES extended conversions streams runtime entry app)
if(WIN32)
  set(STAKECALC_NATIVE_BACKEND win32)
else()
  set(STAKECALC_NATIVE_BACKEND posix)
endif()

# The optimisation the build's own flags give (the last -O of them; none is
# -O0).  A variant asking for it is compiled as the build's flags are.  A
# multi-configuration generator has one per configuration: there a variant
# that names an optimisation always compiles its own.
string(TOUPPER "${CMAKE_BUILD_TYPE}" _stakecalc_type)
string(REGEX MATCHALL "-O[0-9a-z]*" _stakecalc_levels
       "${CMAKE_CXX_FLAGS} ${CMAKE_CXX_FLAGS_${_stakecalc_type}}")
set(STAKECALC_OWN_OPTIMIZATION -O0)
if(_stakecalc_levels)
  list(GET _stakecalc_levels -1 STAKECALC_OWN_OPTIMIZATION)
endif()
get_property(_stakecalc_multi_config GLOBAL PROPERTY GENERATOR_IS_MULTI_CONFIG)
if(_stakecalc_multi_config)
  set(STAKECALC_OWN_OPTIMIZATION "")
endif()

# stakecalc_module(<name> SOURCES <file>... [LINK_OPTIONS <option>...])
#
# Declares module <name> from sources of the current folder.  LINK_OPTIONS
# go with the module into every executable that holds it.  A backend is the
# module platform_<backend>.  The module is a target of its own,
# stakecalc_module_<name>, which holds the lists: a variant names them in
# generator expressions, read once every folder is configured, so a
# variant may be declared before its module (or in a folder read earlier),
# and a module that does not exist is an error of the generation step
# ("Target stakecalc_module_<name> not found").  Its objects at the build's
# own flags are stakecalc_objects_<name>, made only where a variant takes
# them (a backend of another system never is).  They are declared in the
# top folder, at its end: a generator that compiles in each target's own
# folder (Makefiles) records that folder in the debug information, where
# the top folder is left out of it (cmake/reproducible.cmake).
function(stakecalc_module name)
  cmake_parse_arguments(PARSE_ARGV 1 M "" "" "SOURCES;LINK_OPTIONS")
  if(M_UNPARSED_ARGUMENTS OR NOT M_SOURCES)
    message(FATAL_ERROR "stakecalc_module(${name}): SOURCES <file>... [LINK_OPTIONS ...]")
  endif()
  list(TRANSFORM M_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  add_library(stakecalc_module_${name} INTERFACE)
  set_target_properties(stakecalc_module_${name} PROPERTIES
    STAKECALC_SOURCES "${M_SOURCES}" STAKECALC_LINK_OPTIONS "${M_LINK_OPTIONS}")
  cmake_language(EVAL CODE "cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]]
    CALL _stakecalc_module_objects [[${name}]] [[${M_SOURCES}]])")
endfunction()

function(_stakecalc_module_objects name sources)
  add_library(stakecalc_objects_${name} OBJECT EXCLUDE_FROM_ALL ${sources})
  _stakecalc_program_code(stakecalc_objects_${name} PRIVATE)
endfunction()

# What every target compiled from the program's code has: its include
# folders and flags, file by file, as it ships, even where the suites'
# programs around it are compiled as one unit (tests/CMakeLists.txt): one
# unit would let the compiler inline across the modules.  It is marked
# STAKECALC_PROGRAM_CODE, which keeps its debug information whole where the
# suites around it have less (tests/CMakeLists.txt).
function(_stakecalc_program_code target usage)
  target_include_directories(${target} ${usage} ${PROJECT_SOURCE_DIR}
                             PRIVATE ${STAKECALC_GENERATED_DIR})
  target_link_libraries(${target} PRIVATE stakecalc_program_flags)
  set_target_properties(${target} PROPERTIES UNITY_BUILD OFF STAKECALC_PROGRAM_CODE ON)
endfunction()

# stakecalc_sanitizer_flags(<compile-variable> <link-variable> <sanitizer>...)
#
# The compile and link options for a list of sanitizers (address,
# undefined, fuzzer-no-link, ...).  Any finding ends the process (no
# recovery), so a test that meets one fails.
function(stakecalc_sanitizer_flags compile_var link_var)
  set(_sanitizers ${ARGN})
  list(JOIN _sanitizers "," _all)
  set(_compile -fsanitize=${_all} -fno-sanitize-recover=all)
  if("undefined" IN_LIST _sanitizers)
    # An integer division by zero is a trap the program turns into run-time
    # error 200 (its trap tests raise one on purpose): the sanitizer's own
    # check would end the process before the trap could.
    list(APPEND _compile -fno-sanitize=integer-divide-by-zero)
  endif()
  # fuzzer-no-link instruments only; the fuzzer's executable links libFuzzer.
  list(REMOVE_ITEM _sanitizers fuzzer-no-link)
  set(_link "")
  if(_sanitizers)
    list(JOIN _sanitizers "," _linked)
    set(_link -fsanitize=${_linked})
  endif()
  set(${compile_var} ${_compile} PARENT_SCOPE)
  set(${link_var} ${_link} PARENT_SCOPE)
endfunction()

# stakecalc_program_variant(<target> EXECUTABLE | STATIC | OBJECT
#     [MODULES <module>...]        declared with stakecalc_module()
#     [BACKEND posix | win32 | scripted]
#     [SOURCES <file>...]          more code compiled the same way: a harness, a probe
#     [OPTIMIZATION <flag>]        -O0, -O1, -O2, ...; default the build type's
#     [SANITIZERS <sanitizer>...]  see stakecalc_sanitizer_flags()
#     [LINK static | dynamic]      an executable's link; default static
#     [LIBRARIES <target>...])     linked; passed on by a library
#
# A library passes on its include folder, its modules' link options and its
# sanitizers' link options to whatever links it; an OBJECT variant passes
# on the modules' objects it is made of.  The variant's property
# STAKECALC_OBJECTS lists every object it is made of, its modules' first
# (generator expressions), for the checks that read them.  A further
# choice of how the program is made is one more keyword here, resolved to
# modules, sources or flags in this one function.
function(stakecalc_program_variant target kind)
  cmake_parse_arguments(PARSE_ARGV 2 V "" "BACKEND;OPTIMIZATION;LINK"
                        "MODULES;SOURCES;SANITIZERS;LIBRARIES")
  if(V_UNPARSED_ARGUMENTS)
    message(FATAL_ERROR "stakecalc_program_variant(${target}): unknown ${V_UNPARSED_ARGUMENTS}")
  endif()

  set(_modules ${V_MODULES})
  if(V_BACKEND)
    list(APPEND _modules platform_${V_BACKEND})
  endif()
  # At the build's own flags the modules' objects are taken as they are.
  set(_shared OFF)
  if(NOT V_SANITIZERS AND (NOT V_OPTIMIZATION OR V_OPTIMIZATION STREQUAL STAKECALC_OWN_OPTIMIZATION))
    set(_shared ON)
  endif()
  set(_sources ${V_SOURCES})
  set(_module_objects "")
  set(_module_link_options "")
  foreach(_module IN LISTS _modules)
    if(_shared)
      list(APPEND _module_objects "$<TARGET_OBJECTS:stakecalc_objects_${_module}>")
    else()
      list(APPEND _sources "$<TARGET_PROPERTY:stakecalc_module_${_module},STAKECALC_SOURCES>")
    endif()
    list(APPEND _module_link_options
         "$<TARGET_PROPERTY:stakecalc_module_${_module},STAKECALC_LINK_OPTIONS>")
  endforeach()

  set(_sanitizer_compile "")
  set(_sanitizer_link "")
  if(V_SANITIZERS)
    stakecalc_sanitizer_flags(_sanitizer_compile _sanitizer_link ${V_SANITIZERS})
  endif()

  if(kind STREQUAL "EXECUTABLE")
    add_executable(${target} ${_module_objects} ${_sources})
    set(_usage PRIVATE)
  elseif(kind STREQUAL "STATIC")
    add_library(${target} STATIC ${_module_objects} ${_sources})
    set(_usage PUBLIC)
  elseif(kind STREQUAL "OBJECT")
    # An object library's objects are linked where it is, but not those
    # it holds of others: its users take the modules' objects themselves.
    add_library(${target} OBJECT ${_sources})
    if(_module_objects)
      target_sources(${target} INTERFACE ${_module_objects})
    endif()
    set(_usage PUBLIC)
  else()
    message(FATAL_ERROR "stakecalc_program_variant(${target}): EXECUTABLE, STATIC or OBJECT, not ${kind}")
  endif()
  if(V_LINK AND NOT kind STREQUAL "EXECUTABLE")
    message(FATAL_ERROR "stakecalc_program_variant(${target}): LINK is for executables")
  endif()

  _stakecalc_program_code(${target} ${_usage})
  if(V_LIBRARIES)
    target_link_libraries(${target} ${_usage} ${V_LIBRARIES})
  endif()
  # After the build type's flags on the command line, so the variant's
  # optimisation wins.
  if(V_OPTIMIZATION OR _sanitizer_compile)
    target_compile_options(${target} PRIVATE ${V_OPTIMIZATION} ${_sanitizer_compile})
  endif()
  if(_module_link_options OR _sanitizer_link)
    target_link_options(${target} ${_usage} ${_module_link_options} ${_sanitizer_link})
  endif()

  set(_objects ${_module_objects})
  if(_sources)
    list(APPEND _objects "$<TARGET_OBJECTS:${target}>")
  else()
    # Nothing of its own to compile: the link is C++'s, as the modules are.
    set_target_properties(${target} PROPERTIES LINKER_LANGUAGE CXX)
  endif()
  set_target_properties(${target} PROPERTIES STAKECALC_OBJECTS "${_objects}")
  if(kind STREQUAL "EXECUTABLE")
    _stakecalc_link(${target} "${V_LINK}" "${V_SANITIZERS}")
  endif()
endfunction()

# How a program's executable is linked: statically by default, as the
# program ships, and hardened.
function(_stakecalc_link target link sanitizers)
  if(NOT link)
    set(link static)
  endif()
  if(NOT link MATCHES "^(static|dynamic)$")
    message(FATAL_ERROR "stakecalc_program_variant(${target}): LINK static or dynamic, not ${link}")
  endif()
  if(WIN32)
    # The toolchain file links every Windows executable statically.
    if(link STREQUAL "dynamic")
      message(FATAL_ERROR "stakecalc_program_variant(${target}): no dynamic link on Windows")
    endif()
    return()
  endif()
  # A static executable (STAKECALC_STATIC_LINK: position-independent, so
  # that address-space randomisation stays on, where the C library has the
  # start-up code for it): the program needs nothing beyond the kernel at
  # start-up.  The sanitizer runtimes need the dynamic loader, so a sanitized
  # variant (or every variant of a sanitized build) is linked dynamically.
  if(link STREQUAL "static" AND NOT sanitizers AND NOT STAKECALC_SANITIZE)
    target_link_options(${target} PRIVATE ${STAKECALC_STATIC_LINK})
  endif()
  # Full RELRO and a non-executable stack (the stack protector and
  # _FORTIFY_SOURCE come with the program flags).
  target_link_options(${target} PRIVATE -Wl,-z,relro,-z,now -Wl,-z,noexecstack)
endfunction()
