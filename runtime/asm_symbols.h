// Spelling of symbols and routine boundaries for the few routines written in
// assembly (runtime/processor_*.h), for ELF and PE/COFF objects.
#pragma once

#define STAKECALC_STRING_(x) #x
#define STAKECALC_STRING(x) STAKECALC_STRING_(x)

// The assembly name of a symbol with C linkage (or a C++ variable at
// namespace scope): "_" in front on 32-bit Windows, nothing on ELF.
#define STAKECALC_ASM_NAME(name) STAKECALC_STRING(__USER_LABEL_PREFIX__) #name

// A global routine with its type and size, so that symbol lookup tools name
// it for an address inside it.
#if defined(__ELF__)
#define STAKECALC_ASM_BEGIN(name) \
  ".text\n\t.globl " name "\n\t.type " name ", %function\n\t.p2align 4\n" name ":\n\t"
#define STAKECALC_ASM_END(name) "\n\t.size " name ", .-" name "\n"
#elif defined(_WIN32)
#define STAKECALC_ASM_BEGIN(name) \
  ".text\n\t.globl " name "\n\t.def " name ";\t.scl 2;\t.type 32;\t.endef\n\t.p2align 4\n" name ":\n\t"
#define STAKECALC_ASM_END(name) "\n"
#else
#error "the runtime's assembly routines are written for ELF and PE/COFF objects"
#endif
