// The dialogue in a real pseudo-terminal, typed a line at a time: each
// prompt must be on the screen before the program waits for the line that
// answers it, since output goes out at every line end and reading never
// waits on unwritten output.  The letters the terminal is given depend on
// its locale's character set: UTF-8 ones get UTF-8, the others the
// program's Windows-1252 bytes.
#include <gtest/gtest.h>

#include <string>

#include "dialogue_transcript.h"
#include "tests/support/blocked_call.h"
#include "tests/support/pseudo_terminal.h"

namespace {

using namespace transcript;

bool Start(Terminal* t, const char* locale) {
  // Every special character disabled but end of file: a stray one would
  // cut or swallow typed lines.
  struct termios mode {};
  cfmakeraw(&mode);
  mode.c_lflag |= ICANON;  // a line at a time, as a person types
  mode.c_iflag |= ICRNL;
  mode.c_cc[VEOF] = 4;
  return StartInTerminal(t, mode, STAKECALC_TEST_EXECUTABLE, nullptr, TerminalLocale{locale});
}

struct LocaleRow {
  const char* locale;
  bool utf8;
};

const LocaleRow Locales[] = {
    {"C", false},
    {"C.UTF-8", true},
    {"fr_FR.utf8@euro", true},
    {"fr_FR.ISO-8859-15@euro", false},
};

TEST(DialogueInTerminal, EachPromptShowsBeforeItsLineIsTyped) {
  for (const LocaleRow& row : Locales) {
    SCOPED_TRACE(row.locale);
    auto shown = [&](const std::string& bytes) { return row.utf8 ? AsUtf8(bytes) : bytes; };
    Terminal t;
    ASSERT_TRUE(Start(&t, row.locale));
    std::string expected = Introduction();
    ASSERT_TRUE(AwaitScreen(&t, shown(expected))) << t.screen;
    ASSERT_TRUE(Type(&t, "2\n"));
    expected += StakePrompt(1);
    ASSERT_TRUE(AwaitScreen(&t, shown(expected))) << t.screen;
    ASSERT_TRUE(Type(&t, "10\n"));
    expected += StakePrompt(2);
    ASSERT_TRUE(AwaitScreen(&t, shown(expected))) << t.screen;
    ASSERT_TRUE(Type(&t, "\n"));  // an empty line is skipped: no prompt again
    ASSERT_TRUE(Type(&t, "20\n"));
    expected += OddsPrompt();
    ASSERT_TRUE(AwaitScreen(&t, shown(expected))) << t.screen;
    ASSERT_TRUE(Type(&t, "1.5\n"));
    expected += Result("60.00");
    ASSERT_TRUE(AwaitScreen(&t, shown(expected))) << t.screen;
    // The program now waits for Enter, with nothing more to show: anything
    // written before Enter would be on the screen before the final check.
    EXPECT_TRUE(AwaitBlockedInRead(t.child, 0)) << "not waiting for Enter";
    ASSERT_TRUE(Type(&t, "\n"));
    EXPECT_EQ(AwaitExit(&t), 0);
    EXPECT_EQ(t.screen, shown(expected));
    const std::string letters = "d\xC3\xA9" "cline toute responsabilit\xC3\xA9 quant \xC3\xA0 une";
    EXPECT_EQ(t.screen.find(letters) != std::string::npos, row.utf8);
    EXPECT_EQ(t.screen.find("d\xE9" "cline toute responsabilit\xE9 quant \xE0 une") != std::string::npos, !row.utf8);
    close(t.master);
  }
}

}  // namespace
