// BindStandardStreams and MapOsError.
#include "tests/streams/stream_test_support.h"

namespace {

// Checks two things the stream operations rest on: the state binding leaves in the four global
// streams, and how a 32-bit platform code becomes the 16-bit pending one. The scripted platform
// supplies the handles and records each request for one.
TEST_F(StreamTest, BindingResetsEachStandardStreamAndClearsThePendingCode) {
  // The fixture has already bound the streams, so without this fill a field that binding skipped
  // would still hold its right value.
  for (TextStream* s : {&InputStream, &OutputStream, &ReportStream, &ErrorStream}) std::memset(s, 0xAB, sizeof *s);
  PendingIoError = 55;
  // Drops the requests recorded by the fixture's own binding; otherwise the count below would
  // exceed 3.
  ResetScriptedPlatform();
  Script.standardHandles[0] = 7;
  Script.standardHandles[1] = 8;
  Script.standardHandles[2] = 9;

  BindStandardStreams();

  struct Row {
    const char* name;
    TextStream* stream;
    OsHandle handle;
    StreamMode mode;
    StreamRoutine transfer;
    LineEndHook lineEndHook;
  };
  const Row rows[] = {
      {"InputStream", &InputStream, 7, Reading, RefillBuffer, NoLineEndHook},
      {"OutputStream", &OutputStream, 8, Writing, DrainBuffer, DrainAtLineEnd},
      {"ReportStream", &ReportStream, 8, Writing, DrainBuffer, DrainAtLineEnd},
      {"ErrorStream", &ErrorStream, 9, Writing, DrainBuffer, DrainAtLineEnd},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const TextStream& s = *row.stream;
    EXPECT_EQ(s.osHandle, row.handle);
    EXPECT_EQ(s.mode, row.mode);
    EXPECT_EQ(s.capacity, 256);
    EXPECT_EQ(s.position, 0);
    EXPECT_EQ(s.fillLevel, 0);
    EXPECT_EQ(s.transfer, row.transfer);
    EXPECT_EQ(s.lineEndHook, row.lineEndHook);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(s.data), 256), std::string(256, '\0'));
  }
  EXPECT_EQ(PendingIoError, 0);
  // Three requests serve four streams, since OutputStream and ReportStream share handle 8.
  ASSERT_EQ(Record.handleRequestCount, 3);
  EXPECT_EQ(Record.handleRequests[0], OsStandardInput);
  EXPECT_EQ(Record.handleRequests[1], OsStandardOutput);
  EXPECT_EQ(Record.handleRequests[2], OsStandardError);
  EXPECT_EQ(Record.readCount + Record.writeCount, 0);
}

TEST(MapOsError, DeviceErrorsMoveUpSharingCountsAsAccessDeniedOthersAreCut) {
  struct Row {
    uint32_t code;
    uint16_t stored;
  };
  // Codes 19 to 31 gain 131, so 19 gives 150 and 31 gives 162; 18 and 33, just outside the special
  // cases, stay unchanged. Larger codes keep their low 16 bits: 0x10005 gives 5.
  const Row rows[] = {
      {0, 0},         {5, 5},         {18, 18},       {19, 150},     {20, 151},
      {30, 161},      {31, 162},      {32, 5},        {33, 33},      {109, 109},
      {232, 232},     {65535, 65535}, {65536, 0},     {0x10005, 5},
      // The ranges are tested on the full code, before the cut.
      {0x10013, 19},  {0x10020, 32},  {0xFFFFFFFF, 65535},
  };
  for (const Row& row : rows) EXPECT_EQ(MapOsError(row.code), row.stored) << "code " << row.code;
}

}  // namespace
