// Running a program of this build from a Windows test: the program beside
// the test's own executable, with a pipe for standard input holding the
// given bytes, its standard output into a pipe read to the end, and the
// exit status as a Windows parent reads it, in full.
#pragma once

#include <windows.h>

#include <string>

struct ChildEnd {
  DWORD exitCode = 0;
  std::string output;
  std::string failure;  // why the program could not be run, if it could not
};

inline std::string BesideThisProgram(const std::string& name) {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string own(path, length);
  return own.substr(0, own.find_last_of("\\/") + 1) + name;
}

inline ChildEnd RunChild(const std::string& program, const std::string& arguments, const std::string& input) {
  ChildEnd ended;
  SECURITY_ATTRIBUTES inherited = {sizeof inherited, nullptr, TRUE};
  HANDLE inputRead, inputWrite, outputRead, outputWrite;
  if (!CreatePipe(&inputRead, &inputWrite, &inherited, 0)) {
    ended.failure = "CreatePipe: " + std::to_string(GetLastError());
    return ended;
  }
  if (!CreatePipe(&outputRead, &outputWrite, &inherited, 0)) {
    ended.failure = "CreatePipe: " + std::to_string(GetLastError());
    CloseHandle(inputRead);
    CloseHandle(inputWrite);
    return ended;
  }
  SetHandleInformation(inputWrite, HANDLE_FLAG_INHERIT, 0);
  SetHandleInformation(outputRead, HANDLE_FLAG_INHERIT, 0);
  // Small enough for the pipe to hold it all before the program reads.
  DWORD put = 0;
  WriteFile(inputWrite, input.data(), static_cast<DWORD>(input.size()), &put, nullptr);
  CloseHandle(inputWrite);
  STARTUPINFOA startup = {};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESTDHANDLES;
  startup.hStdInput = inputRead;
  startup.hStdOutput = outputWrite;
  startup.hStdError = GetStdHandle(STD_ERROR_HANDLE);
  std::string command = "\"" + BesideThisProgram(program) + "\" " + arguments;
  PROCESS_INFORMATION process;
  BOOL started = CreateProcessA(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr,
                                &startup, &process);
  CloseHandle(inputRead);
  CloseHandle(outputWrite);
  if (!started) {
    ended.failure = "CreateProcess " + command + ": " + std::to_string(GetLastError());
    CloseHandle(outputRead);
    return ended;
  }
  char chunk[4096];
  DWORD got;
  while (ReadFile(outputRead, chunk, sizeof chunk, &got, nullptr) && got > 0) ended.output.append(chunk, got);
  CloseHandle(outputRead);
  WaitForSingleObject(process.hProcess, INFINITE);
  GetExitCodeProcess(process.hProcess, &ended.exitCode);
  CloseHandle(process.hProcess);
  CloseHandle(process.hThread);
  return ended;
}
