// The exit status in full: a Windows parent starts the trap probe and reads
// the value the probe passed to ExitProcess with GetExitCodeProcess.  (A
// POSIX parent of Wine sees only its low 8 bits.)
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

namespace {

struct Ended {
  DWORD exitCode = 0;
  std::string output;
  std::string failure;
};

// The probe sits beside this test program.
std::string ProbePath() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string own(path, length);
  return own.substr(0, own.find_last_of("\\/") + 1) + "win32_trap_probe.exe";
}

// Runs the probe with its output into a pipe, and reads that to the end.
Ended RunProbe(const std::string& arguments) {
  Ended ended;
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  HANDLE readEnd, writeEnd;
  if (!CreatePipe(&readEnd, &writeEnd, &inherited, 0)) {
    ended.failure = "CreatePipe: " + std::to_string(GetLastError());
    return ended;
  }
  SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = GetStdHandle(STD_INPUT_HANDLE);
  startup.hStdOutput = writeEnd;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  std::string command = "\"" + ProbePath() + "\" " + arguments;
  PROCESS_INFORMATION process;
  BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                &startup, &process);
  CloseHandle(writeEnd);
  if (!started) {
    ended.failure = "CreateProcess " + command + ": " + std::to_string(GetLastError());
    CloseHandle(readEnd);
    return ended;
  }
  char chunk[4096];
  DWORD got;
  while (ReadFile(readEnd, chunk, sizeof chunk, &got, nullptr) && got > 0) ended.output.append(chunk, got);
  CloseHandle(readEnd);
  WaitForSingleObject(process.hProcess, INFINITE);
  GetExitCodeProcess(process.hProcess, &ended.exitCode);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return ended;
}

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
    Ended ended = RunProbe(c.arguments);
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
    Ended ended = RunProbe(c.arguments);
    ASSERT_EQ(ended.failure, "");
    EXPECT_EQ(ended.exitCode, c.status) << c.arguments;
    EXPECT_EQ(ended.output, "") << c.arguments;  // neither report nor exit handler
  }
}

}  // namespace
