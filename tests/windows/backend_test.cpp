// The kernel32 backend over real handles: anonymous pipes made here with
// CreatePipe, a named pipe nobody connects to, a disk file, the NUL device,
// and a DLL of the backend loaded twice, the second time relocated.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "console/text_stream.h"
#include "platform/platform.h"

namespace {

OsHandle Os(HANDLE handle) { return reinterpret_cast<OsHandle>(handle); }

// Owns both ends. A null handle marks an end already closed, so a test can close one end early and
// the destructor closes only what is left.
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
  // Runs on the thread that reads later, so the bytes must fit in the pipe's buffer: a write to a
  // full pipe would wait for a reader that never comes.
  void Put(const std::string& bytes) {
    DWORD put;
    WriteFile(writer, bytes.data(), static_cast<DWORD>(bytes.size()), &put, nullptr);
  }
  // Gathers chunks until at least `count` bytes are in, or a read fails or brings none. The last
  // chunk is appended whole, so more than `count` can come back; with fewer in the pipe and the
  // writer open, it blocks.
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
  // Keeps the last separator, so a file name can be appended directly: in "C:\t\a.exe" it is at
  // index 4 and the first 5 characters stay. With no separator, npos + 1 wraps to 0 and the result
  // is empty.
  return own.substr(0, own.find_last_of("\\/") + 1);
}

TEST(Win32Read, DeliversWhatAPipeHoldsThenItsEndOnceTheWriterCloses) {
  Pipe pipe;
  pipe.Put("12 34\r\n");
  uint8_t buffer[256];
  int32_t count = -1;
  // Asks for 256 bytes while 7 are there and the writer is still open: the read must return the
  // short count, not wait for a full buffer.
  ASSERT_TRUE(OsRead(Os(pipe.reader), buffer, 256, &count));
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), count), "12 34\r\n");
  pipe.CloseWriter();
  // ReadFile fails here with ERROR_BROKEN_PIPE: that is the end of the
  // input, every time it is asked again.
  for (int again = 0; again < 2; ++again) {
    // Reset to -1 so that the 0 expected below can only come from OsRead storing it.
    count = -1;
    EXPECT_TRUE(OsRead(Os(pipe.reader), buffer, 256, &count));
    EXPECT_EQ(count, 0);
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
  // Binding has to happen while the pipe is the standard input. The process's own handle is put
  // back at once, before any check, and the reads below depend on the stream keeping the handle it
  // was bound to.
  BindStandardStreams();
  SetStdHandle(STD_INPUT_HANDLE, saved);
  // No line end follows the digit, so the end of the input is what ends the number.
  EXPECT_EQ(ReadInteger(&InputStream), 7);
  EXPECT_EQ(PendingIoError, 0);
  ReadLineEnd(&InputStream);
  EXPECT_EQ(PendingIoError, 0);
}

TEST(Win32Read, AFailedReadGivesTheSystemsOwnCode) {
  Pipe pipe;
  // The server end of a pipe that no client opens: reading it fails at once instead of blocking.
  HANDLE listening = CreateNamedPipeA("\\\\.\\pipe\\stakecalc-backend-test", PIPE_ACCESS_DUPLEX,
                                      PIPE_TYPE_BYTE | PIPE_WAIT, 1, 256, 256, 0, nullptr);
  ASSERT_NE(listening, INVALID_HANDLE_VALUE);
  // The last code is the telling one: cut to 8 bits, 536 would come out as 24.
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
    int32_t count = -1;
    EXPECT_FALSE(OsRead(Os(c.handle), buffer, 256, &count)) << c.what;
    EXPECT_EQ(count, 0) << c.what;
    EXPECT_EQ(OsLastError(), c.code) << c.what;
  }
  CloseHandle(listening);
}

TEST(Win32Write, EveryByteValueReachesThePipeAsItIs) {
  Pipe pipe;
  std::string all;
  for (int b = 0; b < 256; ++b) all += static_cast<char>(b);  // LF, CR, Ctrl-Z among them
  int32_t written = -1;
  // The single write completes before anything reads, since 256 bytes fit in the pipe's buffer.
  ASSERT_TRUE(OsWrite(Os(pipe.writer), reinterpret_cast<const uint8_t*>(all.data()), 256, &written));
  EXPECT_EQ(written, 256);
  EXPECT_EQ(pipe.Take(256), all);
}

TEST(Win32Write, APipeWhoseReaderHasGoneFailsWithTheSystemsOwnCode) {
  Pipe pipe;
  pipe.CloseReader();
  int32_t written = -1;
  EXPECT_FALSE(OsWrite(Os(pipe.writer), reinterpret_cast<const uint8_t*>("x\r\n"), 3, &written));
  EXPECT_EQ(written, 0);
  EXPECT_EQ(OsLastError(), static_cast<uint32_t>(ERROR_NO_DATA));
}

TEST(Win32Handles, StandardHandlesAreTheProcesssOwnInOrder) {
  Pipe first, second;
  const DWORD ids[] = {STD_INPUT_HANDLE, STD_OUTPUT_HANDLE, STD_ERROR_HANDLE};
  // Three different handles, so that a mixed-up identifier shows as a mismatch.
  const HANDLE chosen[] = {first.reader, first.writer, second.writer};
  HANDLE saved[3];
  for (int i = 0; i < 3; ++i) {
    saved[i] = GetStdHandle(ids[i]);
    SetStdHandle(ids[i], chosen[i]);
  }
  // EXPECT rather than ASSERT: a failure must still reach the loop that restores the process's
  // handles.
  EXPECT_EQ(OsStandardHandle(OsStandardInput), Os(chosen[0]));
  EXPECT_EQ(OsStandardHandle(OsStandardOutput), Os(chosen[1]));
  EXPECT_EQ(OsStandardHandle(OsStandardError), Os(chosen[2]));
  for (int i = 0; i < 3; ++i) SetStdHandle(ids[i], saved[i]);
}

TEST(Win32Handles, OnlyACharacterDeviceCountsAsOne) {
  Pipe pipe;
  HANDLE nul = CreateFileA("NUL", GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  std::string name = Folder() + "character-device-test.txt";
  // Closing the handle at the end of the test also deletes the file.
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
  // On 32-bit Windows fs:0x18 holds the linear address of the thread's own block, which begins
  // with the NT_TIB. StackBase is the upper end of the stack, StackLimit the lowest committed
  // address.
  __asm__("movl %%fs:0x18, %0" : "=r"(block));
  uintptr_t top = reinterpret_cast<uintptr_t>(block->StackBase);
  uintptr_t low = reinterpret_cast<uintptr_t>(block->StackLimit);
  volatile int local = 0;
  static int data;
  uintptr_t here = reinterpret_cast<uintptr_t>(&local);
  EXPECT_TRUE(OsOnStartupStack(here, 8));
  // Ends exactly at the top, which still counts; four bytes higher, the same length runs 4 bytes
  // past it.
  EXPECT_TRUE(OsOnStartupStack(top - 8, 8));
  EXPECT_FALSE(OsOnStartupStack(top - 4, 8)) << "crosses the top of the stack";
  EXPECT_FALSE(OsOnStartupStack(low - 8, 8)) << "below its committed part";
  EXPECT_FALSE(OsOnStartupStack(reinterpret_cast<uintptr_t>(&data), 8));
  // An empty range is refused even at an address that passed above.
  EXPECT_FALSE(OsOnStartupStack(here, 0));
}

// The base a PE file records in its optional header.
uintptr_t PreferredBaseOf(const std::string& path) {
  // Reads the file on disk, not the loaded module, so relocation cannot affect the answer. The
  // headers must lie within the first 4096 bytes and be in the 32-bit layout.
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
  // Loading one path twice gives the same module again, so the second load needs a file of another
  // name. FALSE lets it replace a copy left by an earlier run.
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
  // With a preferred base of 0x10000000 and the routine 0x1234 into the image, both probes must
  // return 0x10001234, even if the copy sits at 0x00350000.
  EXPECT_EQ(firstProbe(), preferred + offset);
  EXPECT_EQ(secondProbe(), preferred + offset);
  // Unloaded before the deletion below, as Windows does not delete a DLL that is still mapped.
  FreeLibrary(second);
  FreeLibrary(first);
  DeleteFileA(copy.c_str());
}

}  // namespace
