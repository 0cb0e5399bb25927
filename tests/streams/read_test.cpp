// ReadInteger and ReadReal: separators, tokens, the 255-byte limit, end of
// input and failed refills.
#include "tests/streams/stream_test_support.h"

namespace {

struct NumberRow {
  const char* name;
  std::string input;
  int32_t value;
  uint16_t code;
  std::string unread;  // what the next operation finds
};

TEST_F(StreamTest, ReadIntegerSkipsSeparatorsAndTakesOneToken) {
  const NumberRow rows[] = {
      {"digits", "42\r\n", 42, 0, "\r\n"},
      {"blanks before", "  42\r\n", 42, 0, "\r\n"},
      {"tabs and spaces", "\t \t42\tx", 42, 0, "\tx"},
      {"empty lines before", "\r\n\n\r\r\n42\r\n", 42, 0, "\r\n"},
      {"blank run longer than a refill", std::string(400, ' ') + "42\r\n", 42, 0, "\r\n"},
      {"two numbers on a line", "5 7\r\n", 5, 0, " 7\r\n"},
      {"no line end", "7", 7, 0, ""},
      {"digits then letters", "12ab\r\n", 0, 106, "\r\n"},
      {"comma", "3,5 9\r\n", 0, 106, " 9\r\n"},
      {"Ctrl-Z is a token byte", "\x1a" "7\r\n", 0, 106, "\r\n"},
      {"vertical tab is a token byte", "\v7\r\n", 0, 106, "\r\n"},
      {"form feed is a token byte", "\f7 ", 0, 106, " "},
      {"byte above 127 is a token byte", "\xa0" "7\n", 0, 106, "\n"},
      {"empty input", "", 0, 106, ""},
      {"only separators", " \r\n\t\n\r", 0, 106, ""},
  };
  for (int32_t chunk : ChunkSizes) {
    for (const NumberRow& row : rows) {
      SCOPED_TRACE(::testing::Message() << row.name << ", chunk " << chunk);
      Rebind();
      Feed(row.input, chunk);
      EXPECT_EQ(ReadInteger(&InputStream), row.value);
      EXPECT_EQ(PendingIoError, row.code);
      EXPECT_EQ(Unread(InputStream), row.unread);
    }
  }
}

TEST_F(StreamTest, ReadRealTakesTheTokenTheSameWay) {
  struct Row {
    const char* name;
    std::string input;
    double value;
    uint16_t code;
    std::string unread;
  };
  const Row rows[] = {
      {"decimal point", "1.5\r\n", 1.5, 0, "\r\n"},
      {"blanks, sign, exponent", " \t-2.25e1 x", -22.5, 0, " x"},
      {"comma", "10,5\r\n", 0.0, 106, "\r\n"},
      {"empty input", "", 0.0, 106, ""},
      {"only line ends", "\r\n\r\n", 0.0, 106, ""},
  };
  for (int32_t chunk : ChunkSizes) {
    for (const Row& row : rows) {
      SCOPED_TRACE(::testing::Message() << row.name << ", chunk " << chunk);
      Rebind();
      Feed(row.input, chunk);
      EXPECT_EQ(BitsOf(ReadReal(&InputStream)), BitsOf(ExtFromDouble(row.value)));
      EXPECT_EQ(PendingIoError, row.code);
      EXPECT_EQ(Unread(InputStream), row.unread);
    }
  }
}

// Whether the token ends at a separator inside the buffer, runs to the end
// of the buffer or goes on past the number, the same value, code and unread
// bytes come out, after the same reads: a refill exactly when the token's
// last buffered byte is taken, and none before the first read is judged.
TEST_F(StreamTest, ReadRealMakesTheSameReadsWhereverTheBufferEnds) {
  struct Row {
    const char* name;
    std::string input;
    std::vector<int32_t> sizes;  // of the first reads; then as asked
    double value;
    uint16_t code;
    std::string unread;
    int32_t reads;
  };
  const Row rows[] = {
      {"a separator in the buffer", "2.5\n7", {}, 2.5, 0, "\n7", 1},
      {"the buffer ends at the token's end", "2.5\n7", {3}, 2.5, 0, "\n7", 2},
      {"the buffer ends inside the token", "2.5\n7", {2}, 2.5, 0, "\n7", 2},
      {"the buffer ends at each byte", "2.5\n7", {1, 1, 1, 1}, 2.5, 0, "\n7", 4},
      {"the token ends the input", "2.5", {}, 2.5, 0, "", 2},
      {"an exponent with no digit, then a blank", "1e 7", {}, 0, 106, " 7", 1},
      {"an exponent with no digit at the end of a block", "1e 7", {2}, 0, 106, " 7", 2},
      {"a sign alone", "- 7", {}, 0, 106, " 7", 1},
      {"a letter after the number", "12x 7", {}, 0, 106, " 7", 1},
      {"a letter after the number, then a refill", "12x7", {4}, 0, 106, "", 2},
      {"a letter first", "x1 7", {}, 0, 106, " 7", 1},
      {"separators first", " \r\n\t-0.5e1\n", {}, -5, 0, "\n", 1},
      {"separators, then a refill", " \r\n\t-0.5e1\n", {3}, -5, 0, "\n", 2},
      {"the longest token with its separator in one block", std::string(253, '0') + "5\n", {}, 5, 0, "\n", 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rebind();
    Feed(row.input, 0, row.sizes);
    EXPECT_EQ(BitsOf(ReadReal(&InputStream)), BitsOf(ExtFromDouble(row.value)));
    EXPECT_EQ(PendingIoError, row.code);
    EXPECT_EQ(Unread(InputStream), row.unread);
    EXPECT_EQ(Record.readCount, row.reads);
  }
}

// A token's bytes are looked at a word at a time while a whole word is left
// in the buffer.  Its end, a byte at or below SPACE that is no separator, a
// byte above 127 and the end of the block come at every place of a word
// here: behind blanks of each length up to three words, and across the end
// of a 256-byte block.  Both number reads take the token alike.
TEST_F(StreamTest, TokenEndsAtItsFirstSeparatorWhereverItLies) {
  struct Row {
    const char* name;
    std::string line;
    int32_t value;
    uint16_t code;
    std::string unread;
  };
  const Row rows[] = {
      {"7 bytes", "1234567\n", 1234567, 0, "\n"},
      {"8 bytes", "12345678\n", 12345678, 0, "\n"},
      {"9 bytes, then TAB", "123456789\t", 123456789, 0, "\t"},
      {"16 bytes, then CR", "0000000000000016\r", 16, 0, "\r"},
      {"17 bytes, then SPACE", "00000000000000017 5", 17, 0, " 5"},
      {"24 bytes", std::string(22, '0') + "24\n", 24, 0, "\n"},
      {"a separator in the middle of a word", "12 45678\n", 12, 0, " 45678\n"},
      {"two separators in one word", "12 4567\n", 12, 0, " 4567\n"},
      {"a vertical tab inside", "1234567\v8\n", 0, 106, "\n"},
      {"a NUL inside", std::string("12\0" "34\n", 6), 0, 106, "\n"},
      {"Ctrl-Z right after a whole word", "12345678\x1a" "9\n", 0, 106, "\n"},
      {"a control byte as the eighth byte", "1234567\x1f" "89 ", 0, 106, " "},
      {"a control byte, then a separator", "7\x01 9\n", 0, 106, " 9\n"},
      {"bytes above 127", "1\xa0\xe0\xff\x80" "2\n", 0, 106, "\n"},
      {"the byte after SPACE", "12!\n", 0, 106, "\n"},
  };
  std::vector<int32_t> blanks;
  for (int32_t n = 0; n <= 24; ++n) blanks.push_back(n);
  for (int32_t n = 232; n <= 260; ++n) blanks.push_back(n);
  for (bool real : {false, true}) {
    for (int32_t n : blanks) {
      for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.name << (real ? ", ReadReal" : ", ReadInteger") << ", " << n
                                          << " blanks");
        Rebind();
        Feed(std::string(n, ' ') + row.line + Pattern(16));
        if (real) {
          EXPECT_EQ(BitsOf(ReadReal(&InputStream)), BitsOf(ExtFromDouble(row.value)));
        } else {
          EXPECT_EQ(ReadInteger(&InputStream), row.value);
        }
        EXPECT_EQ(PendingIoError, row.code);
        EXPECT_EQ(Unread(InputStream), row.unread + Pattern(16));
      }
    }
  }
}

// A block shorter than the one before it leaves that one's bytes behind its
// end.  A token that ends exactly at the end of such a block goes on in the
// next one, whatever byte was left behind it: here the "2" of 25 arrives
// alone, in front of the LF the first block had there.
TEST_F(StreamTest, TokenAtTheEndOfAShortBlockGoesOnInTheNext) {
  Feed("3\n10\n25\n10\n2\n\n", 0, {5, 1, 2, 3, 2, 1});
  EXPECT_EQ(ReadInteger(&InputStream), 3);
  ReadLineEnd(&InputStream);
  for (double stake : {10.0, 25.0, 10.0}) {
    SCOPED_TRACE(stake);
    EXPECT_EQ(BitsOf(ReadReal(&InputStream)), BitsOf(ExtFromDouble(stake)));
    ReadLineEnd(&InputStream);
  }
  EXPECT_EQ(BitsOf(ReadReal(&InputStream)), BitsOf(ExtFromDouble(2.0)));
  ReadLineEnd(&InputStream);
  ReadLineEnd(&InputStream);
  EXPECT_EQ(PendingIoError, 0);
  EXPECT_EQ(Record.readCount, 6);
  EXPECT_EQ(Unread(InputStream), "");
}

// A failed first refill leaves nothing to read: the read is not repeated,
// and the empty token records 106 in place of the mapped code.
TEST_F(StreamTest, ReadRealAfterAFailedRefillReadsNoMore) {
  Feed("7\n");
  Script.readFault = {1, false, true, 30, 0};
  EXPECT_EQ(BitsOf(ReadReal(&InputStream)), BitsOf(ExtZero));
  EXPECT_EQ(PendingIoError, 106);
  EXPECT_EQ(Record.readCount, 1);
}

// A token of at most 255 bytes is read whole; one that goes on past its
// 255th byte is no number (the first 255 bytes alone would read as 5 here),
// and its bytes after the cut stay on the line for ReadLineEnd to discard.
// Read sizes of 1 and 255 put a refill right behind the 255th byte.
TEST_F(StreamTest, TokenLongerThan255BytesIsNoNumber) {
  struct Row {
    const char* name;
    std::string token;
    std::string after;  // what follows the token in the input
    bool read;          // read whole, as 5; else 106 and 0
  };
  const std::string five255 = std::string(254, '0') + "5";
  const Row rows[] = {
      {"254 bytes", std::string(253, '0') + "5", "\r\n", true},
      {"255 bytes", five255, "\r\n", true},
      {"255 bytes, then a blank", five255, " 7\r\n", true},
      {"255 bytes, then the end of input", five255, "", true},
      {"256 bytes", five255 + "9", "\r\n", false},
      {"300 bytes", five255 + std::string(45, '9'), "\r\n", false},
      {"300 bytes ending in a letter", five255 + std::string(44, '9') + "x", "\r\n", false},
  };
  for (bool real : {false, true}) {
    for (int32_t chunk : {0, 1, 3, 255}) {
      for (const Row& row : rows) {
        SCOPED_TRACE(::testing::Message() << row.name << (real ? ", ReadReal" : ", ReadInteger") << ", chunk "
                                          << chunk);
        Rebind();
        Feed(row.token + row.after, chunk);
        if (real) {
          EXPECT_EQ(BitsOf(ReadReal(&InputStream)), BitsOf(ExtFromDouble(row.read ? 5.0 : 0.0)));
        } else {
          EXPECT_EQ(ReadInteger(&InputStream), row.read ? 5 : 0);
        }
        EXPECT_EQ(PendingIoError, row.read ? 0 : 106);
        EXPECT_EQ(Unread(InputStream), row.read ? row.after : row.token.substr(255) + row.after);
        if (row.read) continue;
        // What the next statement would find once the line is discarded.
        PendingIoError = 0;
        ReadLineEnd(&InputStream);
        EXPECT_EQ(Unread(InputStream), "");
      }
    }
  }
}

TEST_F(StreamTest, FailedRefillIsReplacedBy106OnlyWhenTheTokenFails) {
  struct Row {
    const char* name;
    std::string input;
    int32_t failingRead;
    uint32_t osCode;
    int32_t value;
    uint16_t afterRead;
    uint16_t afterLineEnd;  // when nothing was pending after the read
    int32_t delivered = 0;  // bytes the failing refill still delivers
  };
  const Row rows[] = {
      {"first refill fails", "", 1, 30, 0, 106, 0},
      {"refill after blanks fails", "  \r\n", 2, 30, 0, 106, 0},
      {"refill after the token fails", "7", 2, 30, 7, 161, 0},
      {"mapped code stays pending", "7", 2, 32, 7, 5, 0},
      {"unmapped code stays pending", "7", 2, 38, 7, 38, 0},
      {"end of input after the token", "7", 0, 0, 7, 0, 0},
      {"line end's refill fails", "7", 3, 109, 7, 0, 109},
      {"failed refill delivers the token", "7 ", 1, 30, 7, 161, 0, 2},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    Rebind();
    Feed(row.input);
    Script.readFault = {row.failingRead, false, true, row.osCode, row.delivered};
    EXPECT_EQ(ReadInteger(&InputStream), row.value);
    EXPECT_EQ(PendingIoError, row.afterRead);
    if (PendingIoError != 0) continue;
    ReadLineEnd(&InputStream);
    EXPECT_EQ(PendingIoError, row.afterLineEnd);
  }
}

// An empty line makes the read wait for the next one: each line is a refill
// of its own, as from a console.
TEST_F(StreamTest, EmptyLinesAreSkippedByWaitingForTheNextLine) {
  Feed("\r\n\r\n42\r\n", 0, {2, 2, 4});
  EXPECT_EQ(ReadInteger(&InputStream), 42);
  EXPECT_EQ(PendingIoError, 0);
  EXPECT_EQ(Record.readCount, 3);
}

// The dialogue's reads over lines typed ahead in one block need one refill,
// and the final ReadLineEnd takes the empty line already there; delivered
// line by line, each read waits for its own line, the final one included.
TEST_F(StreamTest, DialogueReadsConsumeTypedAheadLinesInOrder) {
  const std::string input = "2\r\n10 x\r\n20\r\n1.5\r\n\r\n";
  struct Delivery {
    const char* name;
    std::vector<int32_t> sizes;
    int32_t readsBeforeWait;
    int32_t readsAfterWait;
  };
  const Delivery deliveries[] = {
      {"typed ahead", {}, 1, 1},
      {"line by line", {3, 6, 4, 5, 2}, 4, 5},
  };
  for (const Delivery& d : deliveries) {
    SCOPED_TRACE(d.name);
    Rebind();
    Feed(input, 0, d.sizes);
    EXPECT_EQ(ReadInteger(&InputStream), 2);
    ReadLineEnd(&InputStream);
    EXPECT_EQ(BitsOf(ReadReal(&InputStream)), BitsOf(ExtFromDouble(10.0)));
    ReadLineEnd(&InputStream);
    EXPECT_EQ(BitsOf(ReadReal(&InputStream)), BitsOf(ExtFromDouble(20.0)));
    ReadLineEnd(&InputStream);
    EXPECT_EQ(BitsOf(ReadReal(&InputStream)), BitsOf(ExtFromDouble(1.5)));
    ReadLineEnd(&InputStream);
    EXPECT_EQ(Record.readCount, d.readsBeforeWait);
    ReadLineEnd(&InputStream);
    EXPECT_EQ(Record.readCount, d.readsAfterWait);
    EXPECT_EQ(PendingIoError, 0);
    EXPECT_EQ(Unread(InputStream), "");
  }
}

}  // namespace
