// The kernel32 backend over real handles: anonymous pipes made here with
// CreatePipe, a named pipe nobody connects to, a disk file, the NUL device,
// and a DLL of the backend loaded twice, the second time relocated.  The
// console output, through the call table: a handle that answers as a
// console, and a WriteConsoleW that records or fails; the console control
// handler, run on a thread of its own as the system runs it.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "console/stream_internal.h"
#include "console/text_stream.h"
#include "platform/platform.h"
#include "platform/win32_calls.h"

namespace {

OsHandle Os(HANDLE handle) { return reinterpret_cast<OsHandle>(handle); }

struct Pipe {
  HANDLE reader = nullptr;
  HANDLE writer = nullptr;
  Pipe() { CreatePipe(&reader, &writer, nullptr, 0); }
  ~Pipe() {
    CloseReader();
    CloseWriter();
  }
  void CloseReader() {
    if (reader != nullptr) CloseHandle(reader);
    reader = nullptr;
  }
  void CloseWriter() {
    if (writer != nullptr) CloseHandle(writer);
    writer = nullptr;
  }
  void Put(const std::string& bytes) {
    DWORD put;
    WriteFile(writer, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
  }
  std::string Take(size_t count) {
    std::string bytes;
    char chunk[512];
    DWORD got;
    while (bytes.size() < count && ReadFile(reader, chunk, sizeof chunk, &got, nullptr) && got > 0)
      bytes.append(chunk, got);
    return bytes;
  }
};

std::string Folder() {
  char path[MAX_PATH];
  DWORD length = GetModuleFileNameA(nullptr, path, MAX_PATH);
  std::string own(path, length);
  return own.substr(0, own.find_last_of("\\/") + 1);
}

TEST(Win32Read, DeliversWhatAPipeHoldsThenItsEndOnceTheWriterCloses) {
  Pipe pipe;
  pipe.Put("12 34\r\n");
  uint8_t buffer[256];
  const OsTransfer read = OsRead(Os(pipe.reader), buffer, 256);
  ASSERT_FALSE(read.failed);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), read.count), "12 34\r\n");
  pipe.CloseWriter();
  // ReadFile fails here with ERROR_BROKEN_PIPE: that is the end of the
  // input, every time it is asked again.
  for (int again = 0; again < 2; ++again) {
    const OsTransfer end = OsRead(Os(pipe.reader), buffer, 256);
    EXPECT_FALSE(end.failed);
    EXPECT_EQ(end.count, 0);
  }
}

TEST(Win32Read, PipedInputThatEndsLeavesNothingPendingAtTheFinalWait) {
  // A script pipes in its numbers and closes the pipe: the last number
  // reads, and the wait for Enter ends at the end of the input.
  Pipe pipe;
  pipe.Put("7");
  pipe.CloseWriter();
  HANDLE saved = GetStdHandle(STD_INPUT_HANDLE);
  SetStdHandle(STD_INPUT_HANDLE, pipe.reader);
  BindStandardStreams();
  SetStdHandle(STD_INPUT_HANDLE, saved);
  EXPECT_EQ(ReadInteger(&InputStream), 7);
  EXPECT_EQ(PendingIoError, 0);
  ReadLineEnd(&InputStream);
  EXPECT_EQ(PendingIoError, 0);
}

TEST(Win32Read, AFailedReadGivesTheSystemsOwnCode) {
  Pipe pipe;
  HANDLE listening = CreateNamedPipeA("\\\\.\\pipe\\stakecalc-backend-test", PIPE_ACCESS_DUPLEX,
                                      PIPE_TYPE_BYTE | PIPE_WAIT, 1, 256, 256, 0, nullptr);
  ASSERT_NE(listening, INVALID_HANDLE_VALUE);
  const struct {
    const char* what;
    HANDLE handle;
    DWORD code;
  } cases[] = {
      {"the writing end of a pipe", pipe.writer, ERROR_ACCESS_DENIED},
      {"an invalid handle", INVALID_HANDLE_VALUE, ERROR_INVALID_HANDLE},
      {"a pipe nobody has connected to", listening, ERROR_PIPE_LISTENING},  // 536: above 255
  };
  for (const auto& c : cases) {
    uint8_t buffer[256];
    const OsTransfer read = OsRead(Os(c.handle), buffer, 256);
    EXPECT_TRUE(read.failed) << c.what;
    EXPECT_EQ(read.count, 0) << c.what;
    EXPECT_EQ(OsLastError(), c.code) << c.what;
  }
  CloseHandle(listening);
}

TEST(Win32Write, EveryByteValueReachesThePipeAsItIs) {
  Pipe pipe;
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);  // LF, CR, Ctrl-Z among them
  const OsTransfer write = OsWrite(Os(pipe.writer), reinterpret_cast<const uint8_t*>(all.data()), 256);
  ASSERT_FALSE(write.failed);
  EXPECT_EQ(write.count, 256);
  EXPECT_EQ(pipe.Take(256), all);
}

TEST(Win32Write, APipeWhoseReaderHasGoneFailsWithTheSystemsOwnCode) {
  Pipe pipe;
  pipe.CloseReader();
  const OsTransfer write = OsWrite(Os(pipe.writer), reinterpret_cast<const uint8_t*>("x\r\n"), 3);
  EXPECT_TRUE(write.failed);
  EXPECT_EQ(write.count, 0);
  EXPECT_EQ(OsLastError(), static_cast<uint32_t>(ERROR_NO_DATA));
}

// ---- A console, through the call table ---------------------------------------

struct ConsoleScript {
  std::wstring shown;       // what WriteConsoleW was given, call after call
  int writeFileCalls = 0;
  DWORD failure = 0;        // the code a failing WriteConsoleW leaves
  DWORD failingPart = 0;    // the units it takes before it fails or stops short
  bool stopsShort = false;  // succeeds, having taken failingPart units only
};
ConsoleScript Console;

DWORD WINAPI CharacterDevice(HANDLE) { return FILE_TYPE_CHAR; }
BOOL WINAPI AnswersAsConsole(HANDLE, LPDWORD mode) {
  *mode = ENABLE_PROCESSED_OUTPUT;
  return TRUE;
}
BOOL WINAPI RecordConsoleWrite(HANDLE, const VOID* units, DWORD count, LPDWORD written, LPVOID) {
  const wchar_t* text = static_cast<const wchar_t*>(units);
  bool cut = Console.failure != 0 || Console.stopsShort;
  DWORD taken = cut && Console.failingPart < count ? Console.failingPart : count;
  Console.shown.append(text, taken);
  *written = taken;
  if (Console.failure == 0) return TRUE;
  SetLastError(Console.failure);
  return FALSE;
}
BOOL WINAPI CountWriteFile(HANDLE, LPCVOID, DWORD count, LPDWORD written, LPOVERLAPPED) {
  ++Console.writeFileCalls;
  *written = count;
  return TRUE;
}

// Standard output as a console: whatever handle, it answers as one.
class Win32Console : public ::testing::Test {
 protected:
  void SetUp() override {
    Console = ConsoleScript();
    Win32.getFileType = CharacterDevice;
    Win32.getConsoleMode = AnswersAsConsole;
    Win32.writeConsoleW = RecordConsoleWrite;
    Win32.writeFile = CountWriteFile;
  }
  void TearDown() override { Win32 = Win32SystemCalls; }

  static bool Write(const std::string& bytes, int32_t* written) {
    const OsTransfer write =
        OsWrite(1, reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()));
    *written = write.count;
    return !write.failed;
  }
};

TEST_F(Win32Console, ShowsEachByteAsTheWindows1252CharacterItStandsFor) {
  const struct {
    uint8_t byte;
    wchar_t unit;
  } letters[] = {
      {0x0D, 0x000D}, {0x0A, 0x000A}, {'0', L'0'},    {0x7F, 0x007F}, {0x80, 0x20AC}, {0x81, 0x0081},
      {0x8A, 0x0160}, {0x8D, 0x008D}, {0x8F, 0x008F}, {0x90, 0x0090}, {0x92, 0x2019}, {0x99, 0x2122},
      {0x9D, 0x009D}, {0x9F, 0x0178}, {0xA0, 0x00A0}, {0xE0, 0x00E0}, {0xE9, 0x00E9}, {0xFF, 0x00FF},
  };
  for (const auto& letter : letters) {
    Console.shown.clear();
    int32_t written = -1;
    ASSERT_TRUE(Write(std::string(1, static_cast<char>(letter.byte)), &written));
    EXPECT_EQ(written, 1);
    EXPECT_EQ(Console.shown, std::wstring(1, letter.unit)) << "byte " << int(letter.byte);
  }
  EXPECT_EQ(Console.writeFileCalls, 0);
}

TEST_F(Win32Console, ShowsWhatTheSystemsOwnCodePage1252Gives) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  int32_t written = -1;
  ASSERT_TRUE(Write(all + all, &written));  // more than one conversion's worth
  EXPECT_EQ(written, 512);
  wchar_t expected[256];
  ASSERT_EQ(MultiByteToWideChar(1252, 0, all.data(), 256, expected, 256), 256);
  EXPECT_EQ(Console.shown, std::wstring(expected, 256) + std::wstring(expected, 256));
}

TEST_F(Win32Console, OnlyAHandleThatAnswersGetConsoleModeIsAConsole) {
  Win32.getConsoleMode = Win32SystemCalls.getConsoleMode;  // the real answer: not a console
  Win32.getFileType = Win32SystemCalls.getFileType;
  Pipe pipe;
  HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  ASSERT_NE(nul, INVALID_HANDLE_VALUE);
  for (HANDLE handle : {nul, pipe.writer}) {
    const OsTransfer write = OsWrite(Os(handle), reinterpret_cast<const uint8_t*>("d\xE9" "cline\r\n"), 8);
    EXPECT_FALSE(write.failed);
    EXPECT_EQ(write.count, 8);
  }
  EXPECT_EQ(Console.writeFileCalls, 2);
  EXPECT_EQ(Console.shown, L"");
  CloseHandle(nul);
}

TEST_F(Win32Console, AFailedConsoleWriteGivesItsCodeAndTheUnitsItTook) {
  Console.failure = ERROR_GEN_FAILURE;
  Console.failingPart = 3;
  int32_t written = -1;
  EXPECT_FALSE(Write("d\xE9" "cline\r\n", &written));
  EXPECT_EQ(written, 3);
  EXPECT_EQ(OsLastError(), static_cast<uint32_t>(ERROR_GEN_FAILURE));
  EXPECT_EQ(Console.shown, L"d\u00E9c");
}

// As a failed WriteFile: the mapped code, then 101 where bytes were buffered.
TEST_F(Win32Console, AFailedOrShortConsoleWriteStopsTheStreamAsAFailedWriteFile) {
  const struct {
    const char* what;
    int32_t buffered;
    DWORD failure;
    bool stopsShort;
    uint16_t pending;
  } cases[] = {
      {"failed, nothing buffered", 0, ERROR_GEN_FAILURE, false, 162},
      {"failed, sharing violation", 0, ERROR_SHARING_VIOLATION, false, 5},
      {"failed, bytes buffered", 7, ERROR_GEN_FAILURE, false, 101},
      {"short", 7, 0, true, 101},
  };
  for (const auto& c : cases) {
    Console = ConsoleScript();
    Console.failure = c.failure;
    Console.stopsShort = c.stopsShort;
    Console.failingPart = 2;
    TextStream stream = {};
    stream.osHandle = 1;
    stream.mode = Writing;
    stream.capacity = StreamBufferSize;
    for (int32_t i = 0; i < c.buffered; ++i) stream.data[i] = static_cast<uint8_t>('a' + i);
    stream.position = c.buffered;
    PendingIoError = 0;
    DrainBuffer(&stream);
    EXPECT_EQ(PendingIoError, c.pending) << c.what;
    EXPECT_EQ(stream.position, 0) << c.what;
  }
  PendingIoError = 0;
}

// ---- Console input, through the call table ----------------------------------

// A console's input as a reading program meets it: the lines typed, each
// handed over whole at its Enter, one ReadFile at most; the rest of a line
// longer than the read stays apart, for the next ReadFile, and the flush
// empties only the lines not yet begun.
struct TypedLines {
  std::string rest;                // of the line being handed over
  std::vector<std::string> queued;  // lines typed ahead
  DWORD mode = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT;
  int reads = 0;
  int flushes = 0;
  bool flushFails = false;
};
TypedLines Keyboard;
const HANDLE ConsoleInput = reinterpret_cast<HANDLE>(0x3F0);

DWORD WINAPI InputType(HANDLE handle) { return handle == ConsoleInput ? FILE_TYPE_CHAR : FILE_TYPE_PIPE; }
BOOL WINAPI InputMode(HANDLE handle, LPDWORD mode) {
  *mode = Keyboard.mode;
  return handle == ConsoleInput;
}
BOOL WINAPI ReadTypedLine(HANDLE, LPVOID buffer, DWORD capacity, LPDWORD got, LPOVERLAPPED) {
  ++Keyboard.reads;
  if (Keyboard.rest.empty() && !Keyboard.queued.empty()) {
    Keyboard.rest = Keyboard.queued.front();
    Keyboard.queued.erase(Keyboard.queued.begin());
  }
  *got = std::min<DWORD>(capacity, static_cast<DWORD>(Keyboard.rest.size()));
  std::memcpy(buffer, Keyboard.rest.data(), *got);
  Keyboard.rest.erase(0, *got);
  return TRUE;
}
BOOL WINAPI FlushTypedLines(HANDLE) {
  ++Keyboard.flushes;
  if (Keyboard.flushFails) {
    SetLastError(ERROR_INVALID_HANDLE);
    return FALSE;
  }
  Keyboard.queued.clear();
  return TRUE;
}

class Win32ConsoleInput : public ::testing::Test {
 protected:
  void SetUp() override {
    Keyboard = TypedLines();
    Win32.getFileType = InputType;
    Win32.getConsoleMode = InputMode;
    Win32.readFile = ReadTypedLine;
    Win32.flushConsoleInputBuffer = FlushTypedLines;
  }
  void TearDown() override { Win32 = Win32SystemCalls; }

  // What the program's read takes before the stop.
  static std::string Read() {
    uint8_t block[256];
    const OsTransfer read = OsRead(Os(ConsoleInput), block, 256);
    return std::string(reinterpret_cast<const char*>(block), read.count);
  }
};

// The lines pasted after the one that stopped the program, and the rest of
// a line too long for one read, are gone; the next read takes what is
// typed after.  Without line input nothing is apart from the buffer.
TEST_F(Win32ConsoleInput, WhatWasTypedAheadIsGoneAfterTheDiscard) {
  const std::string longLine = std::string(300, '7') + "\r\n";
  const struct {
    const char* name;
    std::vector<std::string> typed;
    DWORD mode;
    int readsToDiscard;
  } rows[] = {
      {"a pasted comma", {"2,5\r\n", "20\r\n", "1.5\r\n"}, Keyboard.mode, 0},
      {"a stake of 300 digits", {longLine, "20\r\n"}, Keyboard.mode, 1},
      {"a line of 600 digits", {std::string(600, '7') + "\r\n", "20\r\n"}, Keyboard.mode, 2},
      {"a console reading keys, not lines", {longLine, "20\r\n"}, ENABLE_PROCESSED_INPUT, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    SetUp();
    Keyboard.queued = row.typed;
    Keyboard.mode = row.mode;
    Read();
    OsDiscardUnreadInput(Os(ConsoleInput));
    EXPECT_EQ(Keyboard.reads, 1 + row.readsToDiscard);
    EXPECT_EQ(Keyboard.flushes, 1);
    EXPECT_TRUE(Keyboard.queued.empty());
    if ((row.mode & ENABLE_LINE_INPUT) != 0) {
      EXPECT_EQ(Keyboard.rest, "");
    }
    Keyboard.queued = {"\r\n"};
    Keyboard.rest.clear();
    EXPECT_EQ(Read(), "\r\n") << "the fresh Enter";
  }
}

BOOL WINAPI ReaderGone(HANDLE, LPCVOID, DWORD, LPDWORD put, LPOVERLAPPED) {
  *put = 0;
  SetLastError(ERROR_NO_DATA);
  return FALSE;
}

// A failed flush leaves the code of the last failed read or write as it was.
TEST_F(Win32ConsoleInput, AFailedFlushChangesNothingElse) {
  Keyboard.queued = {"2,5\r\n", "20\r\n"};
  Keyboard.flushFails = true;
  Read();
  Win32.writeFile = ReaderGone;
  OsWrite(Os(reinterpret_cast<HANDLE>(0x3F4)), reinterpret_cast<const uint8_t*>("x"), 1);
  OsDiscardUnreadInput(Os(ConsoleInput));
  EXPECT_EQ(Keyboard.flushes, 1);
  EXPECT_EQ(OsLastError(), static_cast<uint32_t>(ERROR_NO_DATA));
}

// A pipe, a file and the null device are no console: their bytes stay.
int Flushes;
BOOL WINAPI CountFlush(HANDLE) {
  ++Flushes;
  return TRUE;
}

TEST(Win32Input, NothingButAConsoleLosesWhatItHolds) {
  Flushes = 0;
  Win32.flushConsoleInputBuffer = CountFlush;
  Pipe pipe;
  pipe.Put("20\r\n");
  HANDLE nul = CreateFileA("NUL", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  std::string name = Folder() + "typed-ahead-test.txt";
  HANDLE file = CreateFileA(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(nul, INVALID_HANDLE_VALUE);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  for (HANDLE handle : {pipe.reader, nul, file}) OsDiscardUnreadInput(Os(handle));
  EXPECT_EQ(Flushes, 0);
  EXPECT_EQ(pipe.Take(4), "20\r\n");
  CloseHandle(nul);
  CloseHandle(file);
  Win32 = Win32SystemCalls;
}

// The console's process list, as GetConsoleProcessList answers it: alone
// in a window of its own, sharing a console with a shell, no console.
DWORD ConsoleProcesses;
DWORD WINAPI ListConsoleProcesses(LPDWORD list, DWORD size) {
  for (DWORD i = 0; i < ConsoleProcesses && i < size; ++i) list[i] = 100 + i;
  if (ConsoleProcesses == 0) SetLastError(ERROR_INVALID_HANDLE);
  return ConsoleProcesses;
}

TEST(Win32ConsoleProcesses, AloneOnlyWhenTheListHoldsTheProgramAlone) {
  const struct {
    const char* name;
    DWORD processes;
    bool alone;
  } rows[] = {
      {"a window of its own", 1, true},
      {"shared with a shell", 2, false},
      {"shared with several", 5, false},
      {"no console", 0, false},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ConsoleProcesses = row.processes;
    Win32.getConsoleProcessList = ListConsoleProcesses;
    EXPECT_EQ(OsAloneOnConsole(), row.alone);
    Win32 = Win32SystemCalls;
  }
}

// The console control handler the backend installs, run as the system runs
// it, on a thread of its own, with an ExitProcess that ends only that
// thread: it ends the process with the status last asked for, whatever the
// event, and never returns to let the system's own handling run.
PHANDLER_ROUTINE InstalledHandler;
int HandlerInstalls;
BOOL WINAPI RecordHandler(PHANDLER_ROUTINE routine, BOOL add) {
  if (add) InstalledHandler = routine;
  HandlerInstalls += add ? 1 : -1;
  return TRUE;
}

UINT EndStatus;
DWORD EndingThread;
void WINAPI EndTheCallingThread(UINT status) {
  EndStatus = status;
  EndingThread = GetCurrentThreadId();
  ExitThread(0);
}

enum : DWORD { HandlerReturned = 1 };
DWORD WINAPI RunHandler(LPVOID event) {
  InstalledHandler(static_cast<DWORD>(reinterpret_cast<uintptr_t>(event)));
  return HandlerReturned;
}

TEST(Win32ConsoleEvents, EachEndsTheProcessWithTheStatusLastAskedFor) {
  Win32.setConsoleCtrlHandler = RecordHandler;
  Win32.exitProcess = EndTheCallingThread;
  OsEndOnConsoleEvents(106);
  OsEndOnConsoleEvents(998);
  EXPECT_EQ(HandlerInstalls, 1);
  ASSERT_NE(InstalledHandler, nullptr);
  const struct {
    const char* name;
    DWORD event;
  } rows[] = {
      {"Ctrl-C", CTRL_C_EVENT},
      {"Ctrl-Break", CTRL_BREAK_EVENT},
      {"the window closed", CTRL_CLOSE_EVENT},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    EndStatus = 0;
    DWORD id = 0;
    HANDLE thread = CreateThread(nullptr, 0, RunHandler, reinterpret_cast<LPVOID>(uintptr_t{row.event}), 0, &id);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(thread, 10000), WAIT_OBJECT_0);
    DWORD threadEnd = HandlerReturned;
    GetExitCodeThread(thread, &threadEnd);
    CloseHandle(thread);
    EXPECT_NE(threadEnd, HandlerReturned);
    EXPECT_EQ(EndStatus, 998u);
    EXPECT_EQ(EndingThread, id);
  }
  Win32 = Win32SystemCalls;
}

TEST(Win32Handles, StandardHandlesAreTheProcesssOwnInOrder) {
  Pipe first, second;
  const DWORD ids[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  const HANDLE chosen[] = {first.reader, first.writer, second.writer};
  HANDLE saved[3];
  for (int i = 0; i < 3; ++i) {
    saved[i] = GetStdHandle(ids[i]);
    SetStdHandle(ids[i], chosen[i]);
  }
  EXPECT_EQ(OsStandardHandle(OsStandardInput), Os(chosen[0]));
  EXPECT_EQ(OsStandardHandle(OsStandardOutput), Os(chosen[1]));
  EXPECT_EQ(OsStandardHandle(OsStandardError), Os(chosen[2]));
  for (int i = 0; i < 3; ++i) SetStdHandle(ids[i], saved[i]);
}

TEST(Win32Handles, OnlyACharacterDeviceCountsAsOne) {
  Pipe pipe;
  HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  std::string name = Folder() + "character-device-test.txt";
  HANDLE file = CreateFileA(name.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  ASSERT_NE(nul, INVALID_HANDLE_VALUE);
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  EXPECT_TRUE(OsIsCharacterDevice(Os(nul)));
  EXPECT_FALSE(OsIsCharacterDevice(Os(pipe.writer)));
  EXPECT_FALSE(OsIsCharacterDevice(Os(file)));
  EXPECT_FALSE(OsIsCharacterDevice(Os(INVALID_HANDLE_VALUE)));
  CloseHandle(nul);
  CloseHandle(file);
}

TEST(Win32Stack, OnlyTheCommittedStackOfTheRecordingThreadIsFollowable) {
  OsRecordStartupStack();
  const NT_TIB* block;
  __asm__("movl %%fs:0x18, %0" : "=r"(block));
  uintptr_t top = reinterpret_cast<uintptr_t>(block->StackBase);
  uintptr_t low = reinterpret_cast<uintptr_t>(block->StackLimit);
  volatile int local = 0;
  static int data;
  uintptr_t here = reinterpret_cast<uintptr_t>(&local);
  EXPECT_TRUE(OsOnStartupStack(here, 8));
  EXPECT_TRUE(OsOnStartupStack(top - 8, 8));
  EXPECT_FALSE(OsOnStartupStack(top - 4, 8)) << "crosses the top of the stack";
  EXPECT_FALSE(OsOnStartupStack(low - 8, 8)) << "below its committed part";
  EXPECT_FALSE(OsOnStartupStack(reinterpret_cast<uintptr_t>(&data), 8));
  EXPECT_FALSE(OsOnStartupStack(here, 0));
}

// The base a PE file records in its optional header.
uintptr_t PreferredBaseOf(const std::string& path) {
  HANDLE file = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  alignas(8) uint8_t head[4096] = {};
  DWORD got = 0;
  ReadFile(file, head, sizeof head, &got, nullptr);
  CloseHandle(file);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(head);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS32*>(head + dos->e_lfanew);
  return nt->OptionalHeader.ImageBase;
}

TEST(Win32Addresses, FileAddressesStayTheSameWhenTheImageIsRelocated) {
  const std::string original = Folder() + "win32_address_probe.dll";
  const std::string copy = Folder() + "win32_address_probe_relocated.dll";
  ASSERT_TRUE(CopyFileA(original.c_str(), copy.c_str(), FALSE));
  HMODULE first = LoadLibraryA(original.c_str());
  HMODULE second = LoadLibraryA(copy.c_str());
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  ASSERT_NE(first, second);
  typedef uint32_t (*Probe)();
  auto firstProbe = reinterpret_cast<Probe>(GetProcAddress(first, "FileAddressOfProbe"));
  auto secondProbe = reinterpret_cast<Probe>(GetProcAddress(second, "FileAddressOfProbe"));
  const uintptr_t preferred = PreferredBaseOf(original);
  EXPECT_NE(reinterpret_cast<uintptr_t>(second), preferred) << "the copy was not relocated";
  // What the file records: its preferred base plus the routine's offset.
  const uintptr_t offset = reinterpret_cast<uintptr_t>(firstProbe) - reinterpret_cast<uintptr_t>(first);
  EXPECT_EQ(firstProbe(), preferred + offset);
  EXPECT_EQ(secondProbe(), preferred + offset);
  FreeLibrary(second);
  FreeLibrary(first);
  DeleteFileA(copy.c_str());
}

}  // namespace
