# Every build of the program's code in this tree, and what it is for.  The
# builds of the whole program are made here; the others, which hold test
# code or a part of the program, are made where their suite is, by
# stakecalc_program_variant() (cmake/program_variant.cmake) as these are.
#
#   target                      modules            backend  made        for
#   stakecalc                   all                system   always      the program that ships
#   stakecalc_O0, stakecalc_O2  all, at -O0/-O2    system   tests       where faults land and which frames a
#                                                                         report shows depend on code generation
#   stakecalc_release           all, at the        system   tests, but  the instructions a bet of the code that
#                               release build's             a cross       ships (tests/perf), whatever this
#                               optimisation                build's       build's type; the prologues the frame
#                                                           unasked       walk reads (tests/cross)
#   stakecalc_dynamic           all, linked        system   tests,      valgrind, whose heap tracking needs a
#                               dynamically                 bench         dynamic loader (tests/e2e,
#                                                                         bench/run.sh)
#   stakecalc_extended,         a module each,     -        always      the libraries the unit suites link
#   stakecalc_conversions,      linking those                             (each module's folder, tests/support);
#   _streams, _runtime          beneath it                                the format's links nothing else
#   stakecalc_platform_posix,   a backend          its own  always
#   _win32, _scripted
#   stakecalc_dialogue_harness  all but the entry  posix,   tests       the program in process, its system
#                               + the harness      injected               calls injected (tests/platform/posix)
#   stakecalc_fuzz_program,     as above, with     posix    fuzz        the fuzzers' instrumented copies
#   stakecalc_fuzz_conversions  the sanitizers                            (fuzz/)
#   runtime_probe_O0, _O2       runtime + a probe  posix    tests       the stop and traps in a real process
#                                                                         (tests/runtime)
#   win32_trap_probe,           runtime + a probe; win32    Windows     the same on Windows (tests/platform/windows)
#   win32_faulty_program        all + a failing call        tests
#   stakecalc_floor             a probe alone      -        bench       the system calls' floor (bench/)
#   x87_code_patterns_O0.._O3   a probe alone,     -        tests,      the x87 form's store and wait in order
#                               at -O0 to -O3               x87 form    at every level (tests/extended)
#
# Every one has the program's flags (frame pointers, no sibling calls, the
# x87 or software form) and, as an executable, the static hardened link.
# Each module is compiled once at the build's own flags, and whatever takes
# it at those flags (the program, stakecalc_dynamic, the libraries, the
# harness, a level that is the build's own) is made of those objects.
stakecalc_program_variant(stakecalc EXECUTABLE
  MODULES ${STAKECALC_PROGRAM_MODULES} BACKEND ${STAKECALC_NATIVE_BACKEND})

if(STAKECALC_TESTS AND NOT WIN32)
  foreach(_level O0 O2)
    stakecalc_program_variant(stakecalc_${_level} EXECUTABLE OPTIMIZATION -${_level}
      MODULES ${STAKECALC_PROGRAM_MODULES} BACKEND ${STAKECALC_NATIVE_BACKEND})
  endforeach()
endif()

# stakecalc_release is read by the count of instructions per bet (tests/perf)
# in the native build and of the software form's beside it, and in a cross
# build only where the prologue check reads it too (tests/cross, which asks
# for it): another cross build leaves it out.
if(CMAKE_CROSSCOMPILING)
  set(_release_default OFF)
else()
  set(_release_default ON)
endif()
set(STAKECALC_RELEASE_PROGRAM ${_release_default} CACHE BOOL
    "Build stakecalc_release, the program at the release build's optimisation (with the suites)")
if(STAKECALC_TESTS AND NOT WIN32 AND STAKECALC_RELEASE_PROGRAM)
  string(REGEX MATCH "-O[0-9s]+" _release_level "${CMAKE_CXX_FLAGS_RELEASE}")
  stakecalc_program_variant(stakecalc_release EXECUTABLE OPTIMIZATION ${_release_level}
    MODULES ${STAKECALC_PROGRAM_MODULES} BACKEND ${STAKECALC_NATIVE_BACKEND})
endif()

if(STAKECALC_BENCH OR (STAKECALC_TESTS AND NOT WIN32 AND NOT CMAKE_CROSSCOMPILING
                       AND NOT STAKECALC_SANITIZE))
  # Made of the program's own objects: only its link differs.
  stakecalc_program_variant(stakecalc_dynamic EXECUTABLE
    MODULES ${STAKECALC_PROGRAM_MODULES} BACKEND ${STAKECALC_NATIVE_BACKEND} LINK dynamic)
endif()
