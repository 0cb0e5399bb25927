// The 80-bit extended format in software, bit for bit as the x87 computes it
// under the program's control word 0x1332: 64-bit significand with its
// explicit integer bit, rounding to nearest with ties to even, denormal
// results with tininess detected after rounding, infinities, signed zeros,
// the x87's default NaN and its NaN propagation.  The one interface of the
// format: the software form of extended.h computes with these, and the
// tests hold these to the x87.
//
// Integer arithmetic only: no long double, no floating-point instruction.
// Available in every build, so that the x87 can be held against it where
// both exist.
//
// The operations never deliver a fault.  Invalid operation, division by zero
// and overflow, unmasked under 0x1332, leave their code in SoftPendingFault
// (soft_status.h) for the caller to deliver; the value returned with such a
// fault is what the masked x87 would give, or for an overflow the rounded
// value with its exponent wrapped as the x87 leaves it in a register.
// Denormal operand, underflow and precision only set their flags.
//
//   SoftAdd, SoftSub, SoftMul, SoftDiv     one rounded step each (soft_add.h,
//                                          soft_mul.h, soft_div.h)
//   SoftNeg                                FCHS: the sign flipped, no flag
//   SoftLess, SoftGreater, SoftGreaterEqual, SoftEqual   (soft_compare.h)
//   SoftFromInt32, SoftFromDouble          exact, as FILD m32 and FLD m64
//                                          (a signalling NaN is invalid, a
//                                          denormal sets the denormal flag)
//   SoftStoreDouble                        FST m64: the double's bits, or
//                                          false on a fault, which leaves
//                                          the target (soft_convert.h)
//   SoftIntegralToInt32                    FISTP m32 of an integral value
//   SoftTrunc, SoftFrac                    toward zero (soft_trunc.h)
#pragma once

#include "extended/soft_status.h"

#include "extended/soft_add.h"
#include "extended/soft_compare.h"
#include "extended/soft_convert.h"
#include "extended/soft_div.h"
#include "extended/soft_mul.h"
#include "extended/soft_trunc.h"
