// ReadLineEnd: which bytes end a line, across refills and at end of input.
#include "tests/streams/stream_test_support.h"

namespace {

TEST_F(StreamTest, ReadLineEndConsumesThroughOneLineEnd) {
  struct Row {
    const char* name;
    std::string input;
    std::string unread;
  };
  const Row rows[] = {
      {"CR LF", "abc\r\nX", "X"},
      {"lone LF", "abc\nX", "X"},
      {"lone CR: the next byte begins the next line", "abc\rX", "X"},
      {"CR then CR LF", "\r\r\nX", "\r\nX"},
      {"LF then CR", "\n\rX", "\rX"},
      {"only one of two LFs", "\n\nX", "\nX"},
      {"CR LF split at the 256-byte refill", std::string(255, 'a') + "\r\nX", "X"},
      {"line of 600 bytes", Pattern(600) + "\r\nX", "X"},
      {"blanks and Ctrl-Z are ordinary bytes", " \t\x1a 1\r\nX", "X"},
      {"CR as the last byte of input", "abc\r", ""},
      {"no line end before end of input", "abc", ""},
      {"empty input", "", ""},
  };
  for (int32_t chunk : ChunkSizes) {
    for (const Row& row : rows) {
      SCOPED_TRACE(::testing::Message() << row.name << ", chunk " << chunk);
      Rebind();
      Feed(row.input, chunk);
      ReadLineEnd(&InputStream);
      EXPECT_EQ(Unread(InputStream), row.unread);
      EXPECT_EQ(PendingIoError, 0);
    }
  }
}

// A line end already in the buffer is taken without a read; with the buffer
// exhausted ReadLineEnd waits for a new line and discards it.
TEST_F(StreamTest, ReadLineEndReadsOnlyWhenTheBufferIsExhausted) {
  Feed("2\r\nnext\r\nX", 0, {3, 6});
  EXPECT_EQ(ReadInteger(&InputStream), 2);
  ReadLineEnd(&InputStream);
  EXPECT_EQ(Record.readCount, 1);
  ReadLineEnd(&InputStream);
  EXPECT_EQ(Record.readCount, 2);
  EXPECT_EQ(Unread(InputStream), "X");
}

}  // namespace
