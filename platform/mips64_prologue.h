// What the prologue of one of the program's routines says of its frame on
// mips64el, read from the code: GCC's n64 frames keep the saved frame
// pointer (s8) and return address (ra) at the top of a frame whose size
// varies, with s8 set to the frame's bottom, so going from a routine's s8
// to its saved pair takes the distance that its own prologue fixes.  The
// trap handling (posix_trap_mips64.cpp) and the frame walk
// (runtime/processor_mips64.h) both read it here.
//
// The program is built so that a routine's prologue is its first
// instructions (-fno-shrink-wrap, -fno-schedule-insns2): the stack
// allocation, the stores of ra, s8 and the other saved registers, and
// `move s8, sp`, before any branch (the one delay slot aside); and so that
// a routine that calls has its one epilogue at its end
// (-fno-reorder-blocks).  tests/cross/mips64_prologues.sh checks both in
// every routine the build compiles.  The search
// for the allocation goes back from an instruction of the routine, and
// gives up at the end of the routine before (`jr ra`, or an epilogue's
// `daddiu sp, sp, +N`), past the longest routine, or outside the
// executable's code: nothing is read that is not code of the program, and a
// routine of other code (the C library, assembly) is either read as what it
// is or not at all.  Safe in a signal handler.
#pragma once

#include <stdint.h>

extern "C" const uint32_t __executable_start[];
extern "C" const uint32_t etext[];

struct Mips64Prologue {
  bool framePointerSet;   // `move s8, sp` has run: s8 names this routine's frame
  bool returnPointSaved;  // ra is in the frame by now
  intptr_t linkOffset;    // where the caller's s8 is saved, from this routine's s8
  intptr_t returnOffset;  // where ra is saved, from this routine's s8
};

namespace mips64_prologue {

// How far back the search for a routine's first instruction goes.
constexpr uintptr_t LongestRoutine = 64 * 1024;
// How many instructions a prologue may have.
constexpr int LongestPrologue = 64;

constexpr uint32_t StackRegister = 29, FrameRegister = 30, ReturnRegister = 31;

inline bool ReadCode(uintptr_t address, uint32_t* word) {
  const uintptr_t low = reinterpret_cast<uintptr_t>(__executable_start);
  const uintptr_t high = reinterpret_cast<uintptr_t>(etext);
  if (address % 4 != 0 || address < low || address >= high || high - address < 4) return false;
  *word = *reinterpret_cast<const uint32_t*>(address);
  return true;
}

inline uint32_t Opcode(uint32_t word) { return word >> 26; }
inline uint32_t Rs(uint32_t word) { return (word >> 21) & 31; }
inline uint32_t Rt(uint32_t word) { return (word >> 16) & 31; }
inline uint32_t Rd(uint32_t word) { return (word >> 11) & 31; }
inline int32_t Immediate(uint32_t word) { return static_cast<int16_t>(word & 0xFFFF); }

// daddiu sp, sp, imm
inline bool MovesStack(uint32_t word) {
  return Opcode(word) == 0x19 && Rs(word) == StackRegister && Rt(word) == StackRegister;
}

// sb, sh, swl, sw, sdl, sdr, swr, cache, pref, swc1, swc2, sdc1, sdc2, sd:
// no general register written.
inline bool Stores(uint32_t word) {
  const uint32_t op = Opcode(word);
  return (op >= 0x28 && op <= 0x2F) || op == 0x33 || op == 0x39 || op == 0x3A || op >= 0x3D;
}

constexpr uint32_t ReturnJump = 0x03E00008;  // jr ra

// Jumps and branches, after whose delay slot a prologue has ended.
inline bool Branches(uint32_t word) {
  const uint32_t op = Opcode(word);
  if (op == 0) return (word & 0x3F) == 0x08 || (word & 0x3F) == 0x09;  // jr, jalr
  if (op >= 0x01 && op <= 0x07) return true;                           // regimm, j, jal, beq...
  if (op >= 0x14 && op <= 0x17) return true;                           // beql...
  return (op == 0x11 || op == 0x12) && Rs(word) == 8;                  // bc1, bc2
}

}  // namespace mips64_prologue

// The prologue of the routine that holds `inside`, and what of it has run
// before `before` is executed (for a return point: inside is its delay
// slot, and the whole prologue has run).  False where no prologue of that
// shape is found.
inline bool ReadMips64Prologue(uintptr_t inside, uintptr_t before, Mips64Prologue* result) {
  using namespace mips64_prologue;
  uintptr_t start = 0;
  for (uintptr_t at = inside; inside - at < LongestRoutine; at -= 4) {
    uint32_t word;
    if (!ReadCode(at, &word)) return false;
    if (at != inside && word == ReturnJump) return false;
    if (MovesStack(word)) {
      if (Immediate(word) >= 0) return false;
      start = at;
      break;
    }
  }
  if (start == 0) return false;

  // Constants loaded for a large frame's second step (lui, ori, li).
  int64_t constant[32] = {};
  bool known[32] = {true};  // zero
  int64_t depth = 0;  // how far below the entry stack pointer sp is
  int64_t linkFromEntry = 0, returnFromEntry = 0, framePointerDepth = 0;
  uintptr_t linkAt = 0, returnAt = 0, framePointerAt = 0;
  int delaySlots = -1;
  for (int i = 0; i < LongestPrologue && delaySlots != 0; ++i) {
    const uintptr_t at = start + 4 * static_cast<uintptr_t>(i);
    uint32_t word;
    if (!ReadCode(at, &word)) return false;
    if (delaySlots > 0) --delaySlots;
    const uint32_t op = Opcode(word), rs = Rs(word), rt = Rt(word);
    if (MovesStack(word)) {
      if (Immediate(word) >= 0) break;
      depth -= Immediate(word);
    } else if (op == 0 && rs == StackRegister && Rd(word) == StackRegister && (word & 0x7FF) == 0x2F) {
      if (!known[rt]) return false;  // dsubu sp, sp, rt
      depth += constant[rt];
    } else if (op == 0x3F && rs == StackRegister && rt == FrameRegister && linkAt == 0) {
      linkFromEntry = Immediate(word) - depth;  // sd s8, off(sp)
      linkAt = at;
    } else if (op == 0x3F && rs == StackRegister && rt == ReturnRegister && returnAt == 0) {
      returnFromEntry = Immediate(word) - depth;  // sd ra, off(sp)
      returnAt = at;
    } else if (word == 0x03A0F025 || word == 0x03A0F02D) {
      if (framePointerAt == 0) {  // move s8, sp (or, daddu)
        framePointerDepth = depth;
        framePointerAt = at;
      }
    } else if (op == 0x0F) {
      constant[rt] = static_cast<int64_t>(Immediate(word)) * 65536;  // lui
      known[rt] = true;
    } else if (op == 0x0D && known[rs]) {
      constant[rt] = constant[rs] | (word & 0xFFFF);  // ori
      known[rt] = true;
    } else if ((op == 0x09 || op == 0x19) && rs == 0) {
      constant[rt] = Immediate(word);  // li: addiu, daddiu from zero
      known[rt] = true;
    } else if (Branches(word)) {
      delaySlots = 1;
    } else if (!Stores(word)) {
      known[rt] = known[Rd(word)] = false;  // a register written otherwise
      known[0] = true;
    }
  }
  if (framePointerAt == 0 || linkAt == 0 || linkAt > framePointerAt) return false;
  result->framePointerSet = framePointerAt < before;
  result->returnPointSaved = returnAt != 0 && returnAt < before;
  result->linkOffset = static_cast<intptr_t>(linkFromEntry + framePointerDepth);
  result->returnOffset = static_cast<intptr_t>(returnFromEntry + framePointerDepth);
  return result->linkOffset % 8 == 0 && result->linkOffset >= 0 &&
         (returnAt == 0 || (result->returnOffset % 8 == 0 && result->returnOffset >= 0));
}

// The address of the record {saved s8, saved ra} of the routine that the
// return point goes back into, whose frame pointer is `framePointer`: 0
// where it is not known.
inline uintptr_t Mips64RecordAt(uintptr_t framePointer, uintptr_t returnPoint) {
  Mips64Prologue prologue;
  if (framePointer == 0 || !ReadMips64Prologue(returnPoint - 4, returnPoint, &prologue)) return 0;
  if (!prologue.framePointerSet || !prologue.returnPointSaved) return 0;
  if (prologue.returnOffset != prologue.linkOffset + 8) return 0;
  return framePointer + static_cast<uintptr_t>(prologue.linkOffset);
}
