// The x87 itself as the reference of the extended format (x86 only).
//
// Each operation runs as the program runs it, under its control word 0x1332
// (invalid, zero divide and overflow unmasked, 64-bit significand, to
// nearest), with the instruction the program's compiler (g++) emits for it.
// A fault it raises is left pending: the status word is read with a
// non-waiting instruction and the flags are cleared before anything could
// deliver it, so that the flags and the pending fault are the x87's own
// under that control word, masked steps (the store's underflow, trunc's
// precision) included.  FNINIT then empties the register stack, whatever an
// unmasked fault left on it, and the caller's control word is loaded again.
#pragma once

#if !(defined(__x86_64__) || defined(__i386__))
#error "the x87 reference needs an x86 processor"
#endif

#include <cstdint>

#include "tests/extended/extended_case.h"

namespace x87 {

struct alignas(16) Register {
  uint64_t significand;
  uint16_t signAndExponent;
  uint16_t unused[3];
};

inline Register Load(Pattern p) { return Register{p.significand, p.signAndExponent, {0, 0, 0}}; }
inline Pattern Held(const Register& r) { return Pattern{r.signAndExponent, r.significand}; }

constexpr uint16_t ProgramControlWord = 0x1332;

#define X87_BEGIN "fnstcw %[saved]\n\tfnclex\n\tfldcw %[program]\n\t"
#define X87_END "fnstsw %[status]\n\tfnclex\n\tfninit\n\tfldcw %[saved]"
#define X87_END_WITH_VALUE "fnstsw %[status]\n\tfnclex\n\tfstpt %[result]\n\tfninit\n\tfldcw %[saved]"
#define X87_CLOBBERS "memory", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)"
// ExtTrunc's sequence: to zero, every fault masked, then the control word found.
#define X87_TRUNC                       \
  "fnstcw %[found]\n\t"                 \
  "movzwl %[found], %%eax\n\t"          \
  "orl $0x0C3F, %%eax\n\t"              \
  "movw %%ax, %[chop]\n\t"              \
  "fldcw %[chop]\n\t"                   \
  "frndint\n\t"                         \
  "fldcw %[found]\n\t"

// st(0) := st(0) <op> st(1), with a loaded first and b below it.
#define X87_BINARY(instruction)                                                       \
  __asm__ volatile(X87_BEGIN "fldt %[b]\n\tfldt %[a]\n\t" instruction "\n\t" X87_END_WITH_VALUE \
                   : [saved] "=m"(saved), [status] "=m"(status), [result] "=m"(result)    \
                   : [program] "m"(program), [a] "m"(ra), [b] "m"(rb)                    \
                   : X87_CLOBBERS)

// The comparisons as g++ compiles them: FCOMI (signalling: a quiet NaN is
// invalid) for the orderings, FUCOMI for equality, the operands in the
// order that makes "above" the answer.
#define X87_COMPARE(first, second, instruction, test)                                      \
  __asm__ volatile(X87_BEGIN "fldt %[" second "]\n\tfldt %[" first "]\n\t" instruction     \
                   " %%st(1), %%st\n\t" test "\n\t" X87_END                                \
                   : [saved] "=m"(saved), [status] "=m"(status), [truth] "=&q"(truth)      \
                   : [program] "m"(program), [a] "m"(ra), [b] "m"(rb)                      \
                   : X87_CLOBBERS, "eax", "cc")

inline Outcome Run(const OperationCase& c) {
  const uint16_t program = ProgramControlWord;
  uint16_t saved;
  uint16_t status = 0;
  uint16_t found;
  uint16_t chop;
  Register result{0, 0, {0, 0, 0}};
  const Register ra = Load(c.a);
  const Register rb = Load(c.b);
  uint8_t truth = 0;
  uint64_t word = c.word;
  switch (c.operation) {
    case ExtOperation::Add: X87_BINARY("fadd %%st(1), %%st"); break;
    case ExtOperation::Sub: X87_BINARY("fsub %%st(1), %%st"); break;
    case ExtOperation::Mul: X87_BINARY("fmul %%st(1), %%st"); break;
    case ExtOperation::Div: X87_BINARY("fdiv %%st(1), %%st"); break;
    case ExtOperation::Neg:
      __asm__ volatile(X87_BEGIN "fldt %[a]\n\tfchs\n\t" X87_END_WITH_VALUE
                       : [saved] "=m"(saved), [status] "=m"(status), [result] "=m"(result)
                       : [program] "m"(program), [a] "m"(ra)
                       : X87_CLOBBERS);
      break;
    case ExtOperation::Less: X87_COMPARE("b", "a", "fcomi", "seta %[truth]"); break;
    case ExtOperation::Greater: X87_COMPARE("a", "b", "fcomi", "seta %[truth]"); break;
    case ExtOperation::GreaterEqual: X87_COMPARE("a", "b", "fcomi", "setae %[truth]"); break;
    case ExtOperation::Equal:
      X87_COMPARE("a", "b", "fucomi", "sete %[truth]\n\tsetnp %%al\n\tandb %%al, %[truth]");
      break;
    case ExtOperation::FromInt32: {
      const uint32_t integer = static_cast<uint32_t>(c.word);
      __asm__ volatile(X87_BEGIN "fildl %[integer]\n\t" X87_END_WITH_VALUE
                       : [saved] "=m"(saved), [status] "=m"(status), [result] "=m"(result)
                       : [program] "m"(program), [integer] "m"(integer)
                       : X87_CLOBBERS);
      break;
    }
    case ExtOperation::FromDouble:
      __asm__ volatile(X87_BEGIN "fldl %[bits]\n\t" X87_END_WITH_VALUE
                       : [saved] "=m"(saved), [status] "=m"(status), [result] "=m"(result)
                       : [program] "m"(program), [bits] "m"(c.word)
                       : X87_CLOBBERS);
      break;
    case ExtOperation::StoreDouble:
      __asm__ volatile(X87_BEGIN "fldt %[a]\n\tfstpl %[target]\n\t" X87_END
                       : [saved] "=m"(saved), [status] "=m"(status), [target] "+m"(word)
                       : [program] "m"(program), [a] "m"(ra)
                       : X87_CLOBBERS);
      break;
    case ExtOperation::Trunc:
      __asm__ volatile(X87_BEGIN "fldt %[a]\n\t" X87_TRUNC X87_END_WITH_VALUE
                       : [saved] "=m"(saved), [status] "=m"(status), [result] "=m"(result),
                         [found] "=m"(found), [chop] "=m"(chop)
                       : [program] "m"(program), [a] "m"(ra)
                       : X87_CLOBBERS, "eax", "cc");
      break;
    case ExtOperation::Frac:
      // x - trunc(x); a fault the truncation left pending (a signalling NaN)
      // would be delivered by the subtraction, so it is not run then.
      __asm__ volatile(X87_BEGIN "fldt %[a]\n\tfld %%st(0)\n\t" X87_TRUNC
                       "fnstsw %%ax\n\ttestb $0x0D, %%al\n\tjnz 1f\n\t"
                       "fsubr %%st(1), %%st\n"
                       "1:\n\t" X87_END_WITH_VALUE
                       : [saved] "=m"(saved), [status] "=m"(status), [result] "=m"(result),
                         [found] "=m"(found), [chop] "=m"(chop)
                       : [program] "m"(program), [a] "m"(ra)
                       : X87_CLOBBERS, "eax", "cc");
      break;
  }
  Outcome o{Held(result), word, static_cast<uint16_t>(status & SixFlags), 0};
  if (IsComparison(c.operation)) o.word = truth;
  o.pending = PendingFromFlags(o.flags);
  return o;
}

#undef X87_BEGIN
#undef X87_END
#undef X87_END_WITH_VALUE
#undef X87_CLOBBERS
#undef X87_TRUNC
#undef X87_BINARY
#undef X87_COMPARE

}  // namespace x87
