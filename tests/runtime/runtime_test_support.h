// The fixture of the runtime suites: the standard streams bound to the
// scripted backend (output on handle 101), the run-time values cleared, and
// helpers that run the code under test until it would end the process.
#pragma once

#include <gtest/gtest.h>

#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "console/text_stream.h"
#include "runtime/error_stop.h"
#include "runtime/frame_record.h"
#include "runtime/module_table.h"
#include "runtime/program_end.h"
#include "runtime/traps.h"
#include "tests/support/runtime_state.h"
#include "tests/support/scripted_platform.h"
#include STAKECALC_PROCESSOR_TESTS

// The return points of the chains the tests build: any values, where the
// walk reads nothing but the records.
#if !defined(STAKECALC_TEST_CHAIN_RETURN_POINT)
#define STAKECALC_TEST_CHAIN_RETURN_POINT(i) (0x1000 + (i))
#endif

enum : OsHandle { ScriptedOutput = 101 };

// Entries into the runtime with a chosen frame pointer, in the processor's
// assembly (tests/support/processor_CODE.S).  Calls CheckIo as a routine
// whose frame record is `frame` would, with the frame pointer at it;
// CheckIoFromFrameReturn is that call's return point.
extern "C" void CheckIoFromFrame(const FrameRecord* frame);
extern "C" const char CheckIoFromFrameReturn[];

// Jumps into TrapResume with the frame pointer at `frame`, as the trap
// filter's redirection does.
extern "C" [[noreturn]] void EnterTrapResume(const FrameRecord* frame);

inline std::string Written() {
  static uint8_t out[ScriptedByteLimit];
  int32_t n = ScriptedWrittenBytes(ScriptedOutput, out, ScriptedByteLimit);
  return std::string(reinterpret_cast<const char*>(out), n);
}

inline std::string Hex8(uintptr_t value) {
  char digits[16];
  std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(value & 0xFFFFFFFFu));
  return digits;
}

inline std::string FrameLine(uintptr_t address) { return "  0x" + Hex8(address) + "\r\n"; }

// The whole report for a stop with this code and location, followed by
// these frame lines.
inline std::string Report(unsigned code, uintptr_t location, const std::string& frameLines) {
  return "Runtime error " + std::to_string(code) + " at 0x" + Hex8(location) + "\r\n" +
         FrameLine(location) + frameLines + "\r\n";
}

// A chain of `count` records at rising addresses, each linking to the next,
// the last to 0; return points 0x1000, 0x1001, … (or the processor's own)
struct FrameChain {
  std::vector<FrameRecord> records;
  explicit FrameChain(size_t count) : records(count) {
    for (size_t i = 0; i < count; ++i) {
      SetCallerRecord(&records[i], i + 1 < count ? &records[i + 1] : nullptr);
      records[i].returnPoint = STAKECALC_TEST_CHAIN_RETURN_POINT(i);
    }
  }
  const FrameRecord* innermost() const { return records.data(); }
};

class RuntimeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetRuntimeState();
    ResetScriptedPlatform();
    BindStandardStreams();
  }
  void TearDown() override { SetUp(); }

  // Runs `body` until it ends the process; the exit status, or -1 when it
  // returned instead.
  template <class Body>
  static int RunToExit(Body body) {
    static jmp_buf exit;
    Script.exitJump = &exit;
    int status = -1;
    if (setjmp(exit) == 0) {
      body();
    } else {
      status = Record.exitStatus;
    }
    Script.exitJump = nullptr;
    return status;
  }
};
