// The program itself (its main routine, runtime, streams and the real
// Windows backend) with one kernel32 call made to fail through the
// backend's call table, for the fault sweep:
//
//   read K CODE               every ReadFile takes one byte; the K-th fails
//                             with CODE and takes none
//   write K CODE              the K-th WriteFile fails with CODE, writing nothing
//   write K CODE for-good     so does every WriteFile from the K-th on
//   write K CODE part         the K-th writes half its bytes, then fails
//
// The failing call leaves its code with SetLastError, so the backend reads
// it from the real GetLastError.
#include <windows.h>

#include <cstdlib>
#include <cstring>

#include "platform/win32_calls.h"
#include "runtime/startup.h"

namespace {

int32_t FailingCall;
DWORD FailureCode;
bool ForGood;
bool PartWritten;
int32_t Calls;

BOOL WINAPI ReadOneByte(HANDLE handle, LPVOID buffer, DWORD capacity, LPDWORD got, LPOVERLAPPED overlapped) {
  if (++Calls == FailingCall) {
    *got = 0;
    SetLastError(FailureCode);
    return FALSE;
  }
  return Win32SystemCalls.readFile(handle, buffer, capacity < 1 ? capacity : 1, got, overlapped);
}

BOOL WINAPI FailingWrite(HANDLE handle, LPCVOID bytes, DWORD count, LPDWORD put, LPOVERLAPPED overlapped) {
  ++Calls;
  if (Calls < FailingCall || (Calls > FailingCall && !ForGood))
    return Win32SystemCalls.writeFile(handle, bytes, count, put, overlapped);
  DWORD part = PartWritten ? count / 2 : 0;
  *put = 0;
  if (part > 0) Win32SystemCalls.writeFile(handle, bytes, part, put, overlapped);
  SetLastError(FailureCode);
  return FALSE;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc >= 4) {
    FailingCall = std::atoi(argv[2]);
    FailureCode = static_cast<DWORD>(std::strtoul(argv[3], nullptr, 10));
    ForGood = argc > 4 && std::strcmp(argv[4], "for-good") == 0;
    PartWritten = argc > 4 && std::strcmp(argv[4], "part") == 0;
    if (std::strcmp(argv[1], "read") == 0) Win32.readFile = ReadOneByte;
    if (std::strcmp(argv[1], "write") == 0) Win32.writeFile = FailingWrite;
  }
  StartProgram();
}
