// The exit status in full: a Windows parent starts the trap probe and reads
// the value the probe passed to ExitProcess with GetExitCodeProcess.  (A
// POSIX parent of Wine sees only its low 8 bits.)
#include <gtest/gtest.h>

#include <string>

#include "tests/platform/windows/child_process.h"

namespace {

ChildEnd RunProbe(const std::string& arguments) { return RunChild("win32_trap_probe.exe", arguments, ""); }

TEST(ExitStatus, ReachesTheParentWithAllSixteenBits) {
  const struct {
    const char* arguments;
    DWORD status;
  } cases[] = {
      {"stop 256", 256},
      {"stop 998", 998},
      {"stop 65535", 65535},
      {"read-fails", 536},  // ERROR_PIPE_LISTENING, as the refill met it
      {"divide-integer", 200},
  };
  for (const auto& c : cases) {
    ChildEnd ended = RunProbe(c.arguments);
    ASSERT_EQ(ended.failure, "");
    EXPECT_EQ(ended.exitCode, c.status) << c.arguments;
    EXPECT_NE(ended.output.find("Runtime error " + std::to_string(c.status) + " at 0x"), std::string::npos)
        << c.arguments << ": " << ended.output;
  }
}

TEST(ExitStatus, DeclinedFaultEndsWithTheExceptionCodeAndNothingWritten) {
  const struct {
    const char* arguments;
    DWORD status;
  } cases[] = {
      {"breakpoint", 0x80000003},        // STATUS_BREAKPOINT: not in the trap table
      {"no-frame-pointer", 0xC000001D},  // STATUS_ILLEGAL_INSTRUCTION with no frame
      // STATUS_ACCESS_VIOLATION on a stack other than the start-up thread's,
      // whose frames cannot be walked safely
      {"other-thread", 0xC0000005},
  };
  for (const auto& c : cases) {
    ChildEnd ended = RunProbe(c.arguments);
    ASSERT_EQ(ended.failure, "");
    EXPECT_EQ(ended.exitCode, c.status) << c.arguments;
    EXPECT_EQ(ended.output, "") << c.arguments;  // neither report nor exit handler
  }
}

}  // namespace
