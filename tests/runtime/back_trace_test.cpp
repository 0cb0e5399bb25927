// WriteBackTrace's walk: its limits, where it stops, and BackTraceLine.
#include "runtime/back_trace.h"
#include "tests/runtime/runtime_test_support.h"

namespace {

class BackTraceTest : public RuntimeTest {
 protected:
  static std::string Walk(const FrameRecord* frame, bool console) {
    Script.characterDevice[1] = console;
    WriteBackTrace(&ReportStream, frame);
    return Written();
  }
  static std::string Lines(const FrameChain& chain, size_t from, size_t to) {
    std::string lines;
    for (size_t i = from; i < to; ++i) lines += FrameLine(chain.records[i].returnPoint);
    return lines;
  }
};

struct LimitCase {
  size_t records;
  bool console;
  size_t lines;
};

TEST_F(BackTraceTest, WalksNineRecordsOnAConsoleAnd257Otherwise) {
  const LimitCase cases[] = {
      {1, false, 1},     {1, true, 1},      {8, true, 8},     {9, true, 9},
      {10, true, 9},     {300, true, 9},    {256, false, 256}, {257, false, 257},
      {258, false, 257}, {300, false, 257},
  };
  for (const LimitCase& c : cases) {
    SetUp();
    FrameChain chain(c.records);
    EXPECT_EQ(Walk(chain.innermost(), c.console), Lines(chain, 0, c.lines))
        << c.records << " records, console " << c.console;
  }
}

TEST_F(BackTraceTest, RecordsWithoutReturnPointCountButWriteNothing) {
  FrameChain chain(12);
  for (size_t i = 0; i < 4; ++i) chain.records[i].returnPoint = 0;
#if defined(STAKECALC_TEST_WALK_READS_RETURN_POINTS)
  // The caller's record is found through the return point: with none, the
  // walk ends there, and reads no code at 0.
  EXPECT_EQ(Walk(chain.innermost(), true), "");
#else
  EXPECT_EQ(Walk(chain.innermost(), true), Lines(chain, 4, 9));
#endif
}

TEST_F(BackTraceTest, FrameZeroWritesNothing) {
  EXPECT_EQ(Walk(nullptr, false), "");
  EXPECT_EQ(Record.writeCount, 0);
}

TEST_F(BackTraceTest, WalkEndsAtALinkThatDoesNotClimb) {
  for (size_t target : {0, 1, 2}) {
    SetUp();
    FrameChain chain(5);
    SetCallerRecord(&chain.records[2], &chain.records[target]);  // back down, or to itself
    EXPECT_EQ(Walk(chain.innermost(), false), Lines(chain, 0, 3)) << "link to " << target;
  }
}

TEST_F(BackTraceTest, UnalignedLinkIsNotFollowed) {
  // Followed, the unaligned record would read a return point out of the
  // middle of the next ones and write it.
  FrameChain chain(4);
#if !defined(STAKECALC_TEST_WALK_READS_RETURN_POINTS)  // there, the chain's own are code, never 0
  for (FrameRecord& record : chain.records)
    record.returnPoint = static_cast<uintptr_t>(0x1111111111111111);
#endif
  SetCallerRecord(&chain.records[1],
                  reinterpret_cast<const FrameRecord*>(reinterpret_cast<const char*>(&chain.records[2]) + 2));
  EXPECT_EQ(Walk(chain.innermost(), false), Lines(chain, 0, 2));
}

TEST_F(BackTraceTest, LineIsTwoBlanksZeroXAndEightUpperCaseDigits) {
  const struct {
    uintptr_t address;
    const char* line;
  } cases[] = {{0, "  0x00000000"}, {0xABCD, "  0x0000ABCD"}, {0xDEADBEEF, "  0xDEADBEEF"}};
  for (const auto& c : cases) {
    Text line;
    BackTraceLine(c.address, &line);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(line.bytes), line.length), c.line);
  }
}

}  // namespace
