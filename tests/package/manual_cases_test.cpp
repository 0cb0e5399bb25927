// Each case the exit statuses of a manual page name gives the status the
// page states: the program is run in that case (standard input closed or a
// folder, the terminal closed at a question and at the final wait, Ctrl-D,
// a full disk, standard output closed, a pipe nobody reads, …) and the
// status it ends with is compared with the one the page gives it, read from
// the page's own text in each language, so that the two cannot drift: the
// Linux form against this build's program, the Windows form (where the
// Windows build is made) against stakecalc.exe under Wine.  The page's
// addr2line command names the routine and line of a stop.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <iterator>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "tests/package/rendered_manual.h"
#include "tests/support/blocked_call.h"
#include "tests/support/process_runner.h"
#include "tests/support/pseudo_terminal.h"

namespace {

const char* const Program = STAKECALC_TEST_EXECUTABLE;

// The program the cases run: this build's, or stakecalc.exe under Wine.
struct Target {
  std::vector<std::string> wrapper;
  std::string program;
};
const Target Native = {{}, Program};
const Target* Current = &Native;

// The status a run ended with, or a description of another end.
struct Outcome {
  int status = -1;
  std::string problem;
};

Outcome Ended(const RunResult& result) {
  if (result.exited) return {result.exitStatus, ""};
  return {-1, DescribeEnd(result)};
}

Outcome Run(const std::string& input, InputFrom from = InputFrom::Pipe, OutputTo to = OutputTo::Pipe) {
  RunRequest request;
  request.wrapper = Current->wrapper;
  request.command = {Current->program};
  request.input = input;
  request.inputFrom = from;
  request.outputTo = to;
  request.locale = "C";
  return Ended(RunProcess(request));
}

// Standard input a folder.
Outcome RunOnFolder() {
  int folder = open("/tmp", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  int null = open("/dev/null", O_WRONLY | O_CLOEXEC);
  pid_t pid = fork();
  if (pid == 0) {
    dup2(folder, 0);
    dup2(null, 1);
    dup2(null, 2);
    execl(Program, Program, static_cast<char*>(nullptr));
    _exit(127);
  }
  close(folder);
  close(null);
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status)) return {-1, "did not exit"};
  return {WEXITSTATUS(status), ""};
}

// The terminal closed once `shown` is on it and the program waits to read.
Outcome RunUntilTerminalCloses(const std::string& typed, const std::string& shown) {
  termios mode{};
  cfmakeraw(&mode);
  mode.c_lflag |= ICANON;
  mode.c_cc[VEOF] = 4;
  Terminal t;
  if (!StartInTerminal(&t, mode, Program, nullptr, {"C"})) return {-1, "no terminal"};
  if (!typed.empty() && !Type(&t, typed)) return {-1, "could not type"};
  if (!AwaitScreen(&t, shown, Shown::Anywhere)) return {-1, "never showed " + shown + " in " + t.screen};
  if (!AwaitBlockedInRead(t.child, 0)) return {-1, "not waiting to read"};
  close(t.master);
  int status = 0;
  waitpid(t.child, &status, 0);
  if (!WIFEXITED(status)) return {-1, "did not exit"};
  return {WEXITSTATUS(status), ""};
}

struct ManualCase {
  const char* english;  // where the page names the case, in each language
  const char* french;
  std::function<Outcome()> run;
};

const std::string Answers = "2\n10\n20\n1.5\n";

const ManualCase Cases[] = {
    {"the answers and no empty line at the end", "les réponses sans ligne vide à la fin",
     [] { return Run(Answers); }},
    {"Ctrl-D typed at the final wait", "Ctrl-D tapé pendant l'attente finale",
     [] { return Run(Answers + "\x04", InputFrom::Terminal, OutputTo::Terminal); }},
    {"a full disk", "un disque plein", [] { return Run(Answers + "\n", InputFrom::Pipe, OutputTo::DevFull); }},
    {"stakecalc >&-", "stakecalc >&-", [] { return Run(Answers + "\n", InputFrom::Pipe, OutputTo::Closed); }},
    {"a pipe whose reader has gone", "un tube que plus aucun programme ne lit",
     [] { return Run(Answers + "\n", InputFrom::Pipe, OutputTo::GonePipe); }},
    {"a comma instead of the point", "une virgule au lieu du point", [] { return Run("2\n10,5\n"); }},
    {"more than 255 characters", "plus de 255 caractères", [] { return Run(std::string(255, '0') + "1\n"); }},
    {"input ended before a number", "l'entrée s'est terminée avant un nombre", [] { return Run("2\n10\n"); }},
    {"or Ctrl-D on a terminal", "ou Ctrl-D sur un terminal",
     [] { return Run("2\n\x04", InputFrom::Terminal, OutputTo::Terminal); }},
    {"stakecalc <&-", "stakecalc <&-", [] { return Run("", InputFrom::Closed); }},
    {"stakecalc < /tmp", "stakecalc < /tmp", RunOnFolder},
    {"a terminal closed while a question waits", "un terminal fermé pendant qu'une question attend",
     [] { return RunUntilTerminalCloses("2\n", "entrez la 1eme mise perdue"); }},
    {"the terminal is closed at the final wait", "le terminal est fermé pendant l'attente finale",
     [] { return RunUntilTerminalCloses(Answers, "bonne chance!"); }},
    {"(such as 1e400)", "(par exemple 1e400)", [] { return Run("1\n1e400\n"); }},
    // An exponent beyond 4932 either way stops, whatever the value; within
    // it a value too small for a double is 0, however far below its range.
    {"1e-4933", "1e-4933", [] { return Run("1\n1e-4933\n2\n\n"); }},
    {"1e-4940", "1e-4940", [] { return Run("1\n1e-4940\n2\n\n"); }},
    {"1e-5000", "1e-5000", [] { return Run("1\n1e-5000\n2\n\n"); }},
    {"such as 1e-4932", "comme 1e-4932", [] { return Run("1\n1e-4932\n2\n\n"); }},
    {"0.0000001e-4932", "0.0000001e-4932", [] { return Run("1\n0.0000001e-4932\n2\n\n"); }},
};

// The numbers an entry begins with, its tag ("106", "161, 152, 64, 5, 162").
std::set<std::string> Tag(const std::string& paragraph) {
  static const std::regex tag(R"(^[0-9]+(, [0-9]+)*)");
  static const std::regex number("[0-9]+");
  std::smatch match;
  std::set<std::string> numbers;
  if (!std::regex_search(paragraph, match, tag)) return numbers;
  const std::string head = match.str();
  for (std::sregex_iterator m(head.begin(), head.end(), number), end; m != end; ++m) numbers.insert(m->str());
  return numbers;
}

// The status the page gives the case it names with `words`: that of the
// entry in which the words stand, and in an entry of several numbers, the
// last of them written before the words.  Empty, with the reason in
// `problem`, unless the words stand in exactly one entry.
std::string StatedStatus(const std::vector<std::string>& paragraphs, const std::string& words,
                         std::string* problem) {
  std::string stated;
  int found = 0;
  static const std::regex number("[0-9]+");
  for (const std::string& paragraph : paragraphs) {
    size_t at = paragraph.find(words);
    if (at == std::string::npos) continue;
    ++found;
    const std::set<std::string> tag = Tag(paragraph);
    const std::string before = paragraph.substr(0, at);
    for (std::sregex_iterator m(before.begin(), before.end(), number), end; m != end; ++m)
      if (tag.count(m->str())) stated = m->str();
  }
  if (found != 1) *problem = "named in " + std::to_string(found) + " paragraphs";
  else if (stated.empty()) *problem = "named outside an entry";
  return stated;
}

// The reading of a page's statuses against a planted page that names a
// case in each way it must take or refuse: in one entry (of one number, or
// after its own number in an entry of several), in two entries under two
// statuses, outside any entry, nowhere.
TEST(ManualCases, APlantedPageIsReadAsItNamesEachCase) {
  struct Planted {
    const char* words;
    const char* stated;
    const char* problem;
  };
  const Planted planted[] = {
      {"a comma instead of the point", "106", ""},
      {"an input/output error", "161", ""},
      {"a device that is not ready", "152", ""},
      {"a full disk", "", "named in 2 paragraphs"},
      {"a pipe whose reader has gone", "", "named outside an entry"},
      {"a closed standard input", "", "named in 0 paragraphs"},
  };
  const std::vector<std::string> entries =
      ManualParagraphs(ManualSection(RenderManual(STAKECALC_PLANTED_PAGE, false), StatusHeading()));
  ASSERT_EQ(entries.size(), 5u);
  for (const Planted& c : planted) {
    SCOPED_TRACE(c.words);
    std::string problem;
    const std::string stated = StatedStatus(entries, c.words, &problem);
    EXPECT_EQ(problem, c.problem);
    if (problem.empty()) EXPECT_EQ(stated, c.stated);
  }
}

std::vector<std::string> Pages() {
  std::vector<std::string> pages;
  std::stringstream list(STAKECALC_MANUALS);
  for (std::string page; std::getline(list, page, '|');) pages.push_back(page);
  return pages;
}

// Runs each case whose words stand in the exit statuses of the pages'
// form for one system.  True when every page names it.
void CheckCases(bool windows, std::set<std::string>* run) {
  std::vector<std::vector<std::string>> entries;
  for (const std::string& page : Pages())
    entries.push_back(ManualParagraphs(ManualSection(RenderManual(page, windows), StatusHeading())));
  ASSERT_EQ(entries.size(), 2u) << "an English and a French page";
  for (const ManualCase& c : Cases) {
    SCOPED_TRACE(c.english);
    const std::string joined[2] = {c.english, c.french};
    bool named[2];
    for (size_t language = 0; language < 2; ++language) {
      named[language] = false;
      for (const std::string& paragraph : entries[language])
        if (paragraph.find(joined[language]) != std::string::npos) named[language] = true;
    }
    EXPECT_EQ(named[0], named[1]) << "named in one language only";
    if (!named[0] && !named[1]) continue;
    run->insert(c.english);
    const Outcome outcome = c.run();
    ASSERT_EQ(outcome.problem, "");
    for (size_t language = 0; language < 2; ++language) {
      SCOPED_TRACE(joined[language]);
      std::string problem;
      const std::string stated = StatedStatus(entries[language], joined[language], &problem);
      ASSERT_EQ(problem, "");
      EXPECT_EQ(std::to_string(outcome.status), stated);
    }
  }
}

TEST(ManualCases, EachCaseTheLinuxPagesNameEndsWithTheStatusTheyState) {
  std::set<std::string> run;
  CheckCases(false, &run);
  EXPECT_EQ(run.size(), std::size(Cases)) << "a case the pages no longer name";
}

#if defined(STAKECALC_WINE_RUN)
TEST(ManualCases, EachCaseTheWindowsTextsNameEndsWithTheStatusTheyState) {
  const Target windows = {{STAKECALC_WINE_RUN}, STAKECALC_WINDOWS_PROGRAM};
  Current = &windows;
  std::set<std::string> run;
  CheckCases(true, &run);
  Current = &Native;
  for (const char* expected : {"a full disk", "a pipe whose reader has gone", "input ended before a number"})
    EXPECT_EQ(run.count(expected), 1u) << expected;
}
#endif

// The two addresses of a report of a stake too large for a double: where
// the program stopped and the return point in the routine that called the
// dialogue's.
struct StopAddresses {
  std::string location, caller;
};

StopAddresses StopOfATooLargeStake() {
  RunRequest request;
  request.wrapper = Current->wrapper;
  request.command = {Current->program};
  request.input = "1\n1e400\n";
  const RunResult result = RunProcess(request);
  EXPECT_TRUE(result.exited && result.exitStatus == 205) << DescribeEnd(result);
  static const std::regex reportLines(
      "Runtime error 205 at 0x([0-9A-F]{8})\r\n  0x\\1\r\n  0x([0-9A-F]{8})\r\n\r\n$");
  std::smatch reported;
  if (!std::regex_search(result.output, reported, reportLines)) {
    ADD_FAILURE() << result.output;
    return {};
  }
  return {reported[1], reported[2]};
}

// The page's command for `executable`, as it names it in the diagnostics,
// run on an address: what it prints.
std::string PageCommandOn(const std::string& text, const std::string& executable, const std::string& program,
                          const std::string& digits) {
  const std::regex command("([-a-z0-9]*addr2line(?: -[A-Za-z])+) -e " + executable +
                            " (?:address|adresse)( \\| c\\+\\+filt)?");
  std::smatch match;
  if (!std::regex_search(text, match, command)) return "no addr2line command for " + executable;
  return CommandOutput(match[1].str() + " -e " + program + " 0x" + digits + match[2].str());
}

// The chain of a stop in the dialogue: its step, inlined, with its line,
// then the routine that holds it, last; each file named by its path in the
// source tree, as a checkout has it.
void ExpectTheDialoguesStep(const std::string& resolved) {
  EXPECT_TRUE(std::regex_search(resolved, std::regex(R"(\nStakeDialogue\(\)\napp/stake_dialogue\.h:[0-9]+\n)")))
      << resolved;
  EXPECT_TRUE(std::regex_search(resolved, std::regex(R"(\nMainRoutine\napp/main_routine\.cpp:[0-9]+\n$)")))
      << resolved;
}

// The command of the Linux pages' diagnostics, on the report of a stake too
// large for a double: the routine that holds the stop, with the dialogue's
// step inlined into it and its line, and the start-up routine that called
// it.
TEST(ManualCases, TheLinuxPagesAddr2lineCommandNamesTheRoutineAndLineOfAStop) {
#if defined(STAKECALC_TEST_NO_DEBUG_INFORMATION)
  GTEST_SKIP() << STAKECALC_TEST_NO_DEBUG_INFORMATION;
#endif
  const StopAddresses stop = StopOfATooLargeStake();
  ASSERT_FALSE(stop.location.empty());
  for (const std::string& page : Pages()) {
    SCOPED_TRACE(page);
    const std::string text = RenderManual(page, false);
    ExpectTheDialoguesStep(PageCommandOn(text, "/usr/bin/stakecalc", Program, stop.location));
    const std::string caller = PageCommandOn(text, "/usr/bin/stakecalc", Program, stop.caller);
    EXPECT_TRUE(std::regex_search(caller, std::regex(R"(^CallMainRoutine\nruntime/processor_[a-z0-9]+\.S:[0-9]+\n)")))
        << caller;
  }
}

#if defined(STAKECALC_WINE_RUN)
// The same with the Windows texts' command on stakecalc.exe's report, its
// C++ names decoded by c++filt (MinGW's addr2line -C would drop their
// leading underscore as a PE symbol's, and leave Z13StakeDialoguev).
TEST(ManualCases, TheWindowsTextsAddr2lineCommandNamesTheRoutineAndLineOfAStop) {
  const Target windows = {{STAKECALC_WINE_RUN}, STAKECALC_WINDOWS_PROGRAM};
  Current = &windows;
  const StopAddresses stop = StopOfATooLargeStake();
  Current = &Native;
  ASSERT_FALSE(stop.location.empty());
  for (const std::string& page : Pages()) {
    SCOPED_TRACE(page);
    const std::string text = RenderManual(page, true);
    ExpectTheDialoguesStep(PageCommandOn(text, "stakecalc.exe", STAKECALC_WINDOWS_PROGRAM, stop.location));
    const std::string caller = PageCommandOn(text, "stakecalc.exe", STAKECALC_WINDOWS_PROGRAM, stop.caller);
    EXPECT_TRUE(std::regex_search(caller, std::regex(R"(^CallMainRoutine\nruntime/processor_[a-z0-9]+\.S:[0-9]+\n)")))
        << caller;
  }
}
#endif

}  // namespace
