// The output operations: field widths, draining when full and at every line
// end, and failed or short writes.
#include <climits>

#include "tests/streams/stream_test_support.h"

namespace {

TEST_F(StreamTest, WriteTextRightAlignsAndNeverCuts) {
  struct Row {
    const char* name;
    std::string text;
    int32_t width;
    std::string line;  // before the line end
    std::vector<int32_t> writes;
    int32_t writesBeforeLineEnd;
  };
  const std::string ten = "0123456789";
  const Row rows[] = {
      {"width 0", "abc", 0, "abc", {5}, 0},
      {"negative width", "abc", -3, "abc", {5}, 0},
      {"most negative width", "abc", INT32_MIN, "abc", {5}, 0},
      {"width below the length", "abc", 2, "abc", {5}, 0},
      {"width equal to the length", "abc", 3, "abc", {5}, 0},
      {"width above the length", "abc", 5, "  abc", {7}, 0},
      {"empty text", "", 0, "", {2}, 0},
      {"empty text in a field", "", 4, "    ", {6}, 0},
      {"blanks fill the buffer exactly", "", 256, std::string(256, ' '), {256, 2}, 0},
      {"width 300 crosses a drain", ten, 300, std::string(290, ' ') + ten, {256, 46}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rebind();
    WriteText(&OutputStream, MakeText(row.text), row.width);
    EXPECT_EQ(Record.writeCount, row.writesBeforeLineEnd);
    WriteLineEnd(&OutputStream);
    EXPECT_EQ(Written(OutputHandle), row.line + "\r\n");
    EXPECT_EQ(WriteSizes(), row.writes);
    EXPECT_EQ(PendingIoError, 0);
  }
}

// A full buffer goes out only when one more byte needs room: the line end's
// CR and LF can fall on either side of a drain.
TEST_F(StreamTest, LongLinesDrainInFullBuffersAndKeepTheirOrder) {
  struct Row {
    const char* name;
    std::vector<int32_t> pieces;  // text lengths written one after another
    std::vector<int32_t> writes;
  };
  const Row rows[] = {
      {"200 then 100", {200, 100}, {256, 46}},
      {"exactly full before the line end", {255, 1}, {256, 2}},
      {"exactly full with the line end", {254}, {256}},
      {"CR fills the buffer, LF follows", {255}, {256, 1}},
      {"three full texts", {255, 255, 255}, {256, 256, 255}},
      // The dialogue's first line is the publisher's site, of up to 200
      // characters, and a text of 164: sites of 90 to 93 characters put
      // its end on each side of the buffer's.
      {"site 90 and 164: room for the line end", {90, 164}, {256}},
      {"site 91 and 164: the CR fills the buffer", {91, 164}, {256, 1}},
      {"site 92 and 164: exactly full before the line end", {92, 164}, {256, 2}},
      {"site 93 and 164: the second text one byte past the room", {93, 164}, {256, 3}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rebind();
    std::string expected;
    for (int32_t length : row.pieces) {
      const std::string piece = Pattern(length, static_cast<int32_t>(expected.size()));
      WriteText(&OutputStream, MakeText(piece), 0);
      expected += piece;
    }
    WriteLineEnd(&OutputStream);
    EXPECT_EQ(Written(OutputHandle), expected + "\r\n");
    EXPECT_EQ(WriteSizes(), row.writes);
    EXPECT_EQ(OutputStream.position, 0);
  }
}

TEST_F(StreamTest, NumbersAreConvertedWithoutBlanksThenPaddedToTheWidth) {
  struct Row {
    const char* name;
    void (*write)();
    std::string line;
  };
  const Row rows[] = {
      {"integer, width 0", [] { WriteInteger(&OutputStream, 7, 0); }, "7"},
      {"integer in a field", [] { WriteInteger(&OutputStream, -42, 6); }, "   -42"},
      {"integer wider than its field", [] { WriteInteger(&OutputStream, 12345, 3); }, "12345"},
      {"smallest integer", [] { WriteInteger(&OutputStream, INT32_MIN, -1); }, "-2147483648"},
      // Past the conversion's 255 characters: the blanks come from WriteText.
      {"integer in a field of 300", [] { WriteInteger(&OutputStream, 7, 300); }, std::string(299, ' ') + "7"},
      // A number laid in the buffer where it just fits, and where it is one
      // digit too long for the room left.
      {"integer that fills the buffer", [] {
         WriteText(&OutputStream, MakeText(Pattern(252)), 0);
         WriteInteger(&OutputStream, 1234, 0);
       }, Pattern(252) + "1234"},
      {"integer one digit past the room", [] {
         WriteText(&OutputStream, MakeText(Pattern(253)), 0);
         WriteInteger(&OutputStream, 1234, 0);
       }, Pattern(253) + "1234"},
      {"the dialogue's result", [] { WriteReal(&OutputStream, ExtFromDouble(60), 2, 2, RealKindDouble); }, "60.00"},
      {"real in a field", [] { WriteReal(&OutputStream, ExtFromDouble(1.5), 8, 2, RealKindDouble); }, "    1.50"},
      // The floating layout takes its digit count from the width.
      {"floating real", [] { WriteReal(&OutputStream, ExtFromDouble(1.5), 12, -1, RealKindDouble); }, " 1.5000E+000"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rebind();
    row.write();
    WriteLineEnd(&OutputStream);
    EXPECT_EQ(Written(OutputHandle), row.line + "\r\n");
    EXPECT_EQ(PendingIoError, 0);
  }
}

TEST_F(StreamTest, EachLineEndIsOneWriteAndNothingElseWrites) {
  WriteText(&OutputStream, MakeText("a"), 0);
  WriteInteger(&OutputStream, 5, 0);
  WriteText(&OutputStream, MakeText("b"), 0);
  EXPECT_EQ(Record.writeCount, 0);
  WriteLineEnd(&OutputStream);
  WriteLineEnd(&OutputStream);
  ASSERT_EQ(WriteSizes(), (std::vector<int32_t>{5, 2}));
  EXPECT_EQ(Written(OutputHandle), "a5b\r\n\r\n");

  // Bytes after the last line end stay in the buffer: reading does not
  // drain them, and nothing else ever will.
  WriteText(&OutputStream, MakeText("tail"), 0);
  Feed("1\r\n");
  EXPECT_EQ(ReadInteger(&InputStream), 1);
  ReadLineEnd(&InputStream);
  EXPECT_EQ(Record.writeCount, 2);
  EXPECT_EQ(OutputStream.position, 4);
}

// The line end drains a stream that has the hook and no other, whether it
// fits in the room left or fills the buffer on the way.
TEST_F(StreamTest, TheLineEndDrainsOnlyWhereTheHookSaysSo) {
  struct Row {
    const char* name;
    LineEndHook hook;
    int32_t length;  // of the text before the line end
    std::vector<int32_t> writes;
    int32_t left;  // bytes still in the buffer
  };
  const Row rows[] = {
      {"drain, room for the line end", DrainAtLineEnd, 3, {5}, 0},
      {"drain, the CR fills the buffer", DrainAtLineEnd, 255, {256, 1}, 0},
      {"no hook, room for the line end", NoLineEndHook, 3, {}, 5},
      {"no hook, the CR fills the buffer", NoLineEndHook, 255, {256}, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rebind();
    OutputStream.lineEndHook = row.hook;
    WriteText(&OutputStream, MakeText(Pattern(row.length)), 0);
    WriteLineEnd(&OutputStream);
    EXPECT_EQ(WriteSizes(), row.writes);
    EXPECT_EQ(OutputStream.position, row.left);
    EXPECT_EQ(PendingIoError, 0);
  }
}

// OutputStream and ReportStream share standard output with buffers of their
// own: a whole line of one overtakes the unfinished line of the other.
TEST_F(StreamTest, StreamsOnOneHandleKeepSeparateBuffers) {
  WriteText(&OutputStream, MakeText("partial"), 0);
  WriteText(&ReportStream, MakeText("report"), 0);
  WriteLineEnd(&ReportStream);
  WriteLineEnd(&OutputStream);
  WriteText(&ErrorStream, MakeText("e"), 0);
  WriteLineEnd(&ErrorStream);
  EXPECT_EQ(Written(OutputHandle), "report\r\npartial\r\n");
  EXPECT_EQ(Written(ErrorHandle), "e\r\n");
  EXPECT_EQ(Record.writeCount, 3);
}

TEST_F(StreamTest, ShortOrFailedWriteRecords101OverTheMappedCode) {
  struct Row {
    const char* name;
    ScriptedFault fault;  // on the first write, of the 7 bytes "hello\r\n"
    uint16_t code;
  };
  const Row rows[] = {
      {"whole line written", {}, 0},
      {"short write", {1, false, false, 0, 3}, 101},
      {"nothing written", {1, false, true, 232, 0}, 101},
      {"part written", {1, false, true, 112, 3}, 101},
      {"failure with every byte written", {1, false, true, 19, 7}, 150},
      {"sharing violation with every byte written", {1, false, true, 32, 7}, 5},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rebind();
    Script.writeFault = row.fault;
    WriteText(&OutputStream, MakeText("hello"), 0);
    WriteLineEnd(&OutputStream);
    EXPECT_EQ(PendingIoError, row.code);
    EXPECT_EQ(Record.writeCount, 1);
    EXPECT_EQ(OutputStream.position, 0);
  }
}

// A drain that fails inside WriteText gives its bytes up; the rest of the
// text still fills the emptied buffer, and nothing more is written.
TEST_F(StreamTest, FailedDrainInsideALongTextLosesTheBufferAndGoesOn) {
  Script.writeFault = {1, false, true, 29, 0};
  WriteText(&OutputStream, MakeText("0123456789"), 300);
  EXPECT_EQ(PendingIoError, 101);
  EXPECT_EQ(OutputStream.position, 44);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(OutputStream.data) + 34, 10), "0123456789");
  WriteLineEnd(&OutputStream);
  EXPECT_EQ(Record.writeCount, 1);
  EXPECT_EQ(Written(OutputHandle), "");
}

}  // namespace
