// The runtime's mips64el pieces: frame records as GCC's n64 frames keep
// them, and the routines written in assembly.
//
// A routine's record is the pair its prologue saves at the top of its
// frame: the caller's s8, then ra.  s8, the frame pointer, is set to the
// frame's bottom, at a distance from the record that the routine's own
// prologue fixes (platform/mips64_prologue.h reads it), and the s8 saved is
// the caller's bottom, not its record: going outwards from a record takes
// the prologue of the routine its return point goes back into.  Where that
// prologue is not one the walk can read, the walk ends there.
//
// Everywhere a frame pointer is handed on for the trap path (OsFault's
// frame, ContinueWithFrame, the s8 TrapResume finds), it is the record's
// address itself: the trap handling resolves an interrupted s8 into the
// record (platform/posix_trap_mips64.cpp), as it alone has the interrupted
// pc and ra that a routine in its prologue or one that calls nothing needs.
#pragma once

#include <cstdint>

#include "platform/mips64_prologue.h"
#include "runtime/asm_symbols.h"

struct FrameRecord {
  uintptr_t link;
  uintptr_t returnPoint;
};

// The running routine's record: just below the stack pointer it was
// entered with, where every routine that calls something saves s8 and ra
// (ra highest).
inline const FrameRecord* FrameRecordBelowEntryStack(const void* entryStack) {
  return reinterpret_cast<const FrameRecord*>(reinterpret_cast<uintptr_t>(entryStack) - sizeof(FrameRecord));
}
#define STAKECALC_OWN_FRAME_RECORD() FrameRecordBelowEntryStack(__builtin_dwarf_cfa())

// The trap path's frame is the record already.
inline const FrameRecord* InterruptedFrameRecord(uintptr_t framePointer) {
  return reinterpret_cast<const FrameRecord*>(framePointer);
}

inline const FrameRecord* CallerRecord(const FrameRecord* record) {
  return reinterpret_cast<const FrameRecord*>(Mips64RecordAt(record->link, record->returnPoint));
}

inline uintptr_t CallerFramePointer(const FrameRecord* record) {
  return reinterpret_cast<uintptr_t>(CallerRecord(record));
}

// For a caller whose routine keeps its record at its frame pointer (a frame
// of 16 bytes), as the runtime tests' chains are made.
inline void SetCallerRecord(FrameRecord* record, const FrameRecord* caller) {
  record->link = reinterpret_cast<uintptr_t>(caller);
}

// The program's code is position-independent (n64 abicalls): a routine is
// called with its own address in t9, and gp, kept by every caller, names
// the global offset table, through which the routines below reach their
// data and their callees.

// CheckIo: the variable's address from the table, one load and a test
// (as on ARM, whose address comes from a literal), and a jump into
// CheckIoStop with s8 and ra as the caller left them, so that its frame
// stands in CheckIo's place.  t0 and t9 are registers a call may clobber.
#define STAKECALC_CHECK_IO_ASSEMBLY                                       \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CheckIo))                        \
  ".set noreorder\n\t"                                                    \
  "ld $12, %got_disp(" STAKECALC_ASM_NAME(PendingIoError) ")($28)\n\t"    \
  "lhu $12, 0($12)\n\t"                                                   \
  "bnez $12, 1f\n\t"                                                      \
  "nop\n\t"                                                               \
  "jr $31\n\t"                                                            \
  "nop\n"                                                                 \
  "1:\n\t"                                                                \
  "ld $25, %call16(" STAKECALC_ASM_NAME(CheckIoStop) ")($28)\n\t"         \
  "jr $25\n\t"                                                            \
  "nop\n\t"                                                               \
  ".set reorder"                                                          \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(CheckIo))

// CallMainRoutine: s8 cleared, then the call.  The stack pointer is 16-byte
// aligned at the entry.
#define STAKECALC_CALL_MAIN_ROUTINE_ASSEMBLY                              \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(CallMainRoutine))                \
  ".set noreorder\n\t"                                                    \
  "move $30, $0\n\t"                                                      \
  "ld $25, %call16(" STAKECALC_ASM_NAME(MainRoutine) ")($28)\n\t"         \
  "jalr $25\n\t"                                                          \
  "nop\n\t"                                                               \
  "teq $0, $0\n\t"                                                        \
  ".set reorder"                                                          \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(CallMainRoutine))

// TrapResume: TrapResumeStop called with the interrupted record (the s8
// the trap handling gave), on a stack aligned for the call.  Entered with
// its own address in t9 (the trap handling and ContinueWithFrame put it
// there), it sets gp from it, as the interrupted code may be anywhere.  s8
// is cleared, so that TrapResumeStop's own record links to 0: a walk never
// goes on through this routine, which keeps no frame of its own.
#define STAKECALC_TRAP_RESUME_ASSEMBLY                                    \
  STAKECALC_ASM_BEGIN(STAKECALC_ASM_NAME(TrapResume))                     \
  ".set noreorder\n\t"                                                    \
  "lui $28, %hi(%neg(%gp_rel(" STAKECALC_ASM_NAME(TrapResume) ")))\n\t"   \
  "daddu $28, $28, $25\n\t"                                               \
  "daddiu $28, $28, %lo(%neg(%gp_rel(" STAKECALC_ASM_NAME(TrapResume) ")))\n\t" \
  "move $4, $30\n\t"                                                      \
  "move $30, $0\n\t"                                                      \
  "daddiu $12, $0, -16\n\t"                                               \
  "and $29, $29, $12\n\t"                                                 \
  "ld $25, %call16(" STAKECALC_ASM_NAME(TrapResumeStop) ")($28)\n\t"      \
  "jalr $25\n\t"                                                          \
  "nop\n\t"                                                               \
  "teq $0, $0\n\t"                                                        \
  ".set reorder"                                                          \
  STAKECALC_ASM_END(STAKECALC_ASM_NAME(TrapResume))
