// The dialogue in a real pseudo-terminal, typed a line at a time: each
// prompt must be on the screen before the program waits for the line that
// answers it, since output goes out at every line end and reading never
// waits on unwritten output.
#include <gtest/gtest.h>

#include <string>

#include "dialogue_transcript.h"
#include "tests/support/blocked_call.h"
#include "tests/support/pseudo_terminal.h"

namespace {

using namespace transcript;

bool Start(Terminal* t) {
  // Every special character disabled but end of file: a stray one would
  // cut or swallow typed lines.
  struct termios mode {};
  cfmakeraw(&mode);
  mode.c_lflag |= ICANON;  // a line at a time, as a person types
  mode.c_iflag |= ICRNL;
  mode.c_cc[VEOF] = 4;
  return StartInTerminal(t, mode, STAKECALC_TEST_EXECUTABLE);
}

TEST(DialogueInTerminal, EachPromptShowsBeforeItsLineIsTyped) {
  Terminal t;
  ASSERT_TRUE(Start(&t));
  std::string expected = Introduction();
  ASSERT_TRUE(AwaitScreen(&t, expected)) << t.screen;
  ASSERT_TRUE(Type(&t, "2\n"));
  expected += StakePrompt(1);
  ASSERT_TRUE(AwaitScreen(&t, expected)) << t.screen;
  ASSERT_TRUE(Type(&t, "10\n"));
  expected += StakePrompt(2);
  ASSERT_TRUE(AwaitScreen(&t, expected)) << t.screen;
  ASSERT_TRUE(Type(&t, "\n"));  // an empty line is skipped: no prompt again
  ASSERT_TRUE(Type(&t, "20\n"));
  expected += OddsPrompt();
  ASSERT_TRUE(AwaitScreen(&t, expected)) << t.screen;
  ASSERT_TRUE(Type(&t, "1.5\n"));
  expected += Result("60.00");
  ASSERT_TRUE(AwaitScreen(&t, expected)) << t.screen;
  // The program now waits for Enter, with nothing more to show: anything
  // written before Enter would be on the screen before the final check.
  EXPECT_TRUE(AwaitBlockedInRead(t.child, 0)) << "not waiting for Enter";
  ASSERT_TRUE(Type(&t, "\n"));
  EXPECT_EQ(AwaitExit(&t), 0);
  EXPECT_EQ(t.screen, expected);
  close(t.master);
}

}  // namespace
