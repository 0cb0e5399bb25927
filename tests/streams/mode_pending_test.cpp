// The two guards every operation begins with: a pending code makes it a
// no-op, then the mode rule records 103, 104 or 105.
#include "tests/streams/stream_test_support.h"

namespace {

struct Operation {
  const char* name;
  bool writes;
  Extended (*run)(TextStream* stream);  // a read's result, 0 for a write
};

const Text& Abc() {
  static const Text text = MakeText("abc");
  return text;
}

const Operation Operations[] = {
    {"WriteText", true, [](TextStream* s) -> Extended { WriteText(s, Abc(), 5); return ExtZero; }},
    {"WriteLineEnd", true, [](TextStream* s) -> Extended { WriteLineEnd(s); return ExtZero; }},
    {"WriteInteger", true, [](TextStream* s) -> Extended { WriteInteger(s, 12, 5); return ExtZero; }},
    {"WriteReal", true, [](TextStream* s) -> Extended { WriteReal(s, ExtFromDouble(1.5), 5, 2, RealKindDouble); return ExtZero; }},
    {"ReadInteger", false, [](TextStream* s) -> Extended { return ExtFromInt(ReadInteger(s)); }},
    {"ReadReal", false, [](TextStream* s) -> Extended { return ReadReal(s); }},
    {"ReadLineEnd", false, [](TextStream* s) -> Extended { ReadLineEnd(s); return ExtZero; }},
};

// A stream part-way through: "12 34\r\n" buffered, more input waiting, so
// that anything an operation consumed, added or transferred would show.
void Prime(TextStream* stream, StreamMode mode) {
  std::memcpy(stream->data, "12 34\r\n", 7);
  stream->position = 0;
  stream->fillLevel = 7;
  stream->mode = mode;
}

bool Same(const TextStream& a, const TextStream& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST_F(StreamTest, WrongModeRecordsItsCodeAndChangesNothingElse) {
  struct Row {
    const char* name;
    StreamMode mode;
    uint16_t writeCode;  // 0: the operation proceeds
    uint16_t readCode;
  };
  const Row rows[] = {
      {"Closed", Closed, 103, 103},
      {"Reading", Reading, 105, 0},
      {"Writing", Writing, 0, 104},
      {"Appending", Appending, 103, 104},
      {"0xD7B3, between the modes", static_cast<StreamMode>(0xD7B3), 103, 103},
      {"0", static_cast<StreamMode>(0), 103, 103},
  };
  for (const Row& row : rows) {
    for (const Operation& op : Operations) {
      const uint16_t code = op.writes ? row.writeCode : row.readCode;
      if (code == 0) continue;
      SCOPED_TRACE(::testing::Message() << op.name << " in mode " << row.name);
      Rebind();
      Feed("99\r\n");
      TextStream& stream = op.writes ? InputStream : OutputStream;
      Prime(&stream, row.mode);
      const TextStream before = stream;
      EXPECT_EQ(BitsOf(op.run(&stream)), BitsOf(ExtZero));
      EXPECT_EQ(PendingIoError, code);
      EXPECT_TRUE(Same(stream, before));
      EXPECT_EQ(Record.readCount + Record.writeCount, 0);
    }
  }
}

// The pending test comes first: a stream in the wrong mode does not replace
// the pending code either.
TEST_F(StreamTest, EveryOperationIsANoOpWhileACodeIsPending) {
  for (const Operation& op : Operations) {
    for (bool rightMode : {true, false}) {
      SCOPED_TRACE(::testing::Message() << op.name << (rightMode ? " on its own stream" : " on the other"));
      Rebind();
      Feed("99\r\n");
      Prime(&InputStream, Reading);
      Prime(&OutputStream, Writing);
      OutputStream.position = 7;
      const TextStream input = InputStream;
      const TextStream output = OutputStream;
      PendingIoError = 1234;
      EXPECT_EQ(BitsOf(op.run(op.writes == rightMode ? &OutputStream : &InputStream)), BitsOf(ExtZero));
      EXPECT_EQ(PendingIoError, 1234);
      EXPECT_TRUE(Same(InputStream, input));
      EXPECT_TRUE(Same(OutputStream, output));
      EXPECT_EQ(Record.readCount + Record.writeCount, 0);
    }
  }
}

}  // namespace
