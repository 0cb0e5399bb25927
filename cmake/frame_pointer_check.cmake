# The frame-pointer rule: every routine of the program keeps its frame
# pointer, which names its frame record and never holds a value.  The
# back-trace walks those records, CheckIo and the trap resumption take the
# frame pointer of the routine they were called from or interrupted as its
# record, and the routines in assembly write it by name (ContinueWithFrame
# loads it, CallMainRoutine clears it: runtime/processor_CODE.S,
# platform/processor_CODE.S), which is right only where no compiled code
# keeps a value there.  cmake/program_flags.cmake runs this check on the
# flags every routine of the program is compiled with, and stops the
# configuration if they drop the frame pointer.
#
# The compiler tells: in a routine that must keep its frame pointer, it
# refuses an asm statement that clobbers the register, and it accepts one
# where the register is free.  Where the compiler accepts the clobber even
# with the frame pointer forced on (GCC for aarch64, clang), it does not
# tell, and the check says so and passes.
#
#   cmake -DCOMPILER=<c++> -DFLAGS=<flag;...> -DREGISTER=<name> -DWORK=<dir>
#         -P frame_pointer_check.cmake
# Fails with "compiled without frame pointers" when FLAGS drop them.
foreach(_argument COMPILER REGISTER WORK)
  if(NOT DEFINED ${_argument})
    message(FATAL_ERROR "frame_pointer_check.cmake: -D${_argument}= is missing")
  endif()
endforeach()

file(MAKE_DIRECTORY ${WORK})
set(_source ${WORK}/frame_pointer_check.cpp)
file(WRITE ${_source}
  "// A routine with a frame, whose asm statement takes the frame-pointer register.\n"
  "void Use(char*);\n"
  "void KeepsItsFramePointer() {\n"
  "  char buffer[64];\n"
  "  Use(buffer);\n"
  "  __asm__ volatile(\"\" ::: \"${REGISTER}\");\n"
  "}\n")

function(_compile result_variable output_variable)
  execute_process(COMMAND ${COMPILER} ${ARGN} -c ${_source} -o ${WORK}/frame_pointer_check.o
                  RESULT_VARIABLE _result OUTPUT_VARIABLE _output ERROR_VARIABLE _output)
  set(${result_variable} ${_result} PARENT_SCOPE)
  set(${output_variable} "${_output}" PARENT_SCOPE)
endfunction()

# Whether the compiler tells at all: the frame pointer forced on, last.
_compile(_forced_result _forced_output ${FLAGS} -O2 -fno-omit-frame-pointer)
if(_forced_result EQUAL 0)
  message(STATUS "Frame pointers: ${COMPILER} does not tell whether they are kept")
  return()
endif()
if(NOT _forced_output MATCHES "cannot be used in")
  message(FATAL_ERROR "frame_pointer_check.cmake: ${COMPILER} failed otherwise:\n${_forced_output}")
endif()

_compile(_result _output ${FLAGS})
if(_result EQUAL 0)
  message(FATAL_ERROR "The program's code is compiled without frame pointers (${FLAGS}): "
                      "its back-trace, CheckIo and the trap resumption need them (cmake/frame_pointer_check.cmake)")
elseif(NOT _output MATCHES "cannot be used in")
  message(FATAL_ERROR "frame_pointer_check.cmake: ${COMPILER} failed otherwise:\n${_output}")
endif()
message(STATUS "Frame pointers: kept (${REGISTER})")
