// A case run through the software extended format, which every build
// compiles, whatever format its Ext* operations use.
#pragma once

#include "extended/soft_float.h"
#include "tests/extended/extended_case.h"

namespace software {

// The two structs list their fields in opposite orders, so these positional initialisers must swap
// them; Held undoes Of bit for bit, unnormal encodings included.
inline SoftExtended Of(Pattern p) { return SoftExtended{p.significand, p.signAndExponent}; }
inline Pattern Held(SoftExtended x) { return Pattern{x.signAndExponent, x.significand}; }

inline Outcome Run(const OperationCase& c) {
  // The status outlives a call, so flags left by earlier work would otherwise be read below as
  // this case's own.
  SoftResetStatus();
  // Starting from c.word matches x87::Run, whose word also stays as given except where a
  // comparison or a completed store replaces it.
  Outcome o{Pattern{0, 0}, c.word, 0, 0};
  const SoftExtended a = Of(c.a);
  const SoftExtended b = Of(c.b);
  switch (c.operation) {
    case ExtOperation::Add: o.value = Held(SoftAdd(a, b)); break;
    case ExtOperation::Sub: o.value = Held(SoftSub(a, b)); break;
    case ExtOperation::Mul: o.value = Held(SoftMul(a, b)); break;
    case ExtOperation::Div: o.value = Held(SoftDiv(a, b)); break;
    case ExtOperation::Neg: o.value = Held(SoftNeg(a)); break;
    case ExtOperation::Less: o.word = SoftLess(a, b); break;
    case ExtOperation::Greater: o.word = SoftGreater(a, b); break;
    case ExtOperation::GreaterEqual: o.word = SoftGreaterEqual(a, b); break;
    case ExtOperation::Equal: o.word = SoftEqual(a, b); break;
    case ExtOperation::FromInt32:
      // The word holds the integer zero-extended: 0xFFFFFFFF becomes -1 here.
      o.value = Held(SoftFromInt32(static_cast<int32_t>(static_cast<uint32_t>(c.word))));
      break;
    case ExtOperation::FromDouble: o.value = Held(SoftFromDouble(c.word)); break;
    case ExtOperation::StoreDouble: {
      uint64_t bits = 0;
      if (SoftStoreDouble(a, &bits)) o.word = bits;  // else the target keeps c.word
      break;
    }
    case ExtOperation::Trunc: o.value = Held(SoftTrunc(a)); break;
    case ExtOperation::Frac: o.value = Held(SoftFrac(a)); break;
  }
  // Both reads must come before the second reset, which clears the status for whatever runs next.
  o.flags = SoftExceptionFlags & SixFlags;
  o.pending = SoftPendingFault;
  SoftResetStatus();
  return o;
}

}  // namespace software
