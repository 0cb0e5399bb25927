// Spelling of symbols and routine boundaries for the routines written in
// assembly, one preprocessed source per processor and layer
// (platform/processor_CODE.S, runtime/processor_CODE.S and the suites'
// tests/support/processor_CODE.S), for ELF and PE/COFF objects.  Included
// by those sources only.
//
//   STAKECALC_ASSEMBLY_BEGIN, STAKECALC_ASSEMBLY_END   first and last in each source
//   STAKECALC_ROUTINE(Name) ... STAKECALC_ROUTINE_END(Name)
//                                 a global routine with C linkage, typed and
//                                 sized so that symbol lookup tools name it
//                                 for any address inside it
//   STAKECALC_SYMBOL(Name)        the assembly name of a symbol with C
//                                 linkage (or a C++ variable at namespace
//                                 scope): "_" in front on 32-bit Windows
#ifndef STAKECALC_PLATFORM_ASM_SYMBOLS_H
#define STAKECALC_PLATFORM_ASM_SYMBOLS_H

#define STAKECALC_JOIN_(a, b) a##b
#define STAKECALC_JOIN(a, b) STAKECALC_JOIN_(a, b)
#define STAKECALC_SYMBOL(name) STAKECALC_JOIN(__USER_LABEL_PREFIX__, name)

#if defined(__ELF__)

// The size is what addr2line and the assembler's own debug information
// (with -g) name a routine by.  No source here needs an executable stack.
#define STAKECALC_ASSEMBLY_BEGIN
#define STAKECALC_ASSEMBLY_END .section .note.GNU-stack, "", %progbits
#define STAKECALC_ROUTINE(name)                                                        \
  .text; .globl STAKECALC_SYMBOL(name); .type STAKECALC_SYMBOL(name), %function; .p2align 4; \
  STAKECALC_SYMBOL(name):
#define STAKECALC_ROUTINE_END(name) .size STAKECALC_SYMBOL(name), . - STAKECALC_SYMBOL(name)

#elif defined(_WIN32)

// The assembler writes no debug entry for a routine of a PE object (it
// takes a routine's extent from an ELF symbol's size), and the symbol table
// alone does not let addr2line name one: each source carries a compile unit
// of its own, with an entry for each of its routines (DWARF 4: the tag, the
// name, the first address and the length), which the routines' ends append,
// and the assembler's line table (every Windows build assembles with -g,
// cmake/windows_build.cmake) for their lines.
#define STAKECALC_ASSEMBLY_BEGIN                                                      \
  .section .debug_abbrev, "dr";                                                       \
  .Lstakecalc_abbreviations:;                                                         \
  .uleb128 1; .uleb128 0x11; .byte 1;               /* compile unit, with children */ \
  .uleb128 0x10; .uleb128 0x17;                                                       \
  .uleb128 0x11; .uleb128 0x01; .uleb128 0x12; .uleb128 0x06; .byte 0, 0;             \
  .uleb128 2; .uleb128 0x2e; .byte 0;               /* subprogram */                  \
  .uleb128 0x03; .uleb128 0x08; .uleb128 0x3f; .uleb128 0x19;                         \
  .uleb128 0x11; .uleb128 0x01; .uleb128 0x12; .uleb128 0x06; .byte 0, 0;             \
  .byte 0;                                                                            \
  .section .debug_line, "dr";                       /* the assembler's, with -g */    \
  .Lstakecalc_lines:;                                                                 \
  .section .debug_aranges, "dr";                    /* where the unit's code lies */  \
  .long 28; .short 2; .secrel32 .Lstakecalc_unit; .byte 4, 0; .short 0, 0;            \
  .long .Lstakecalc_code_start; .long .Lstakecalc_code_end - .Lstakecalc_code_start;  \
  .long 0, 0;                                                                         \
  .section .debug_info, "dr";                                                         \
  .Lstakecalc_unit:;                                                                  \
  .long .Lstakecalc_unit_end - .Lstakecalc_unit_start;                                \
  .Lstakecalc_unit_start:;                                                            \
  .short 4; .secrel32 .Lstakecalc_abbreviations; .byte 4;                             \
  .uleb128 1; .secrel32 .Lstakecalc_lines; .long .Lstakecalc_code_start; .long .Lstakecalc_code_end - .Lstakecalc_code_start; \
  .text;                                                                              \
  .Lstakecalc_code_start:
#define STAKECALC_ASSEMBLY_END \
  .text;                       \
  .Lstakecalc_code_end:;       \
  .section .debug_info, "dr";  \
  .byte 0;                     \
  .Lstakecalc_unit_end:;       \
  .text
#define STAKECALC_ROUTINE(name)                                                     \
  .text; .globl STAKECALC_SYMBOL(name);                                             \
  .def STAKECALC_SYMBOL(name); .scl 2; .type 32; .endef; .p2align 4; STAKECALC_SYMBOL(name):
#define STAKECALC_ROUTINE_END(name)                                                 \
  .Lstakecalc_end_##name:;                                                          \
  .section .debug_info, "dr";                                                       \
  .uleb128 2; .asciz #name; .long STAKECALC_SYMBOL(name);                           \
  .long .Lstakecalc_end_##name - STAKECALC_SYMBOL(name);                            \
  .text

#else
#error "the routines written in assembly are laid out for ELF and PE/COFF objects"
#endif

#endif
