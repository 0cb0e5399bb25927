// The dialogue's answer to each input, one row per input: the whole output
// of a run that ends, or for a stop the dialogue's lines before its report,
// the exit status, and the routine the report's location lies in.  Every
// suite that runs the program on an input takes its rows from here: the
// transcripts (dialogue_test.cpp, also under valgrind, Wine and qemu), the
// reports at each optimisation level (runtime_report_test.cpp,
// runtime_trap_test.cpp), the Windows program against the native one
// (tests/platform/windows), the software form against the x87
// (tests/software).
#pragma once

#include <string>
#include <vector>

#include "tests/e2e/dialogue_transcript.h"

struct DialogueCase {
  const char* name;
  std::string input;
  std::string output;  // for a stop: the output before the report
  int exitStatus;
  // For a stop: the routine its location lies in, one of these.  A check's
  // stop (106) is its statement's, in the main routine; an overflow is
  // delivered where the arithmetic that overflows runs.
  std::vector<std::string> stopsIn = {};
};

inline const std::vector<DialogueCase>& DialogueCases() {
  using namespace transcript;
  const auto repeated = [](const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
  };
  const std::vector<std::string> check = {"MainRoutine"};
  const std::vector<std::string> dialogue = {"MainRoutine"};
  const std::vector<std::string> conversion = {"ParseReal", "ReadReal"};
  static const std::vector<DialogueCase> cases = {
      {"typical", "2\n10\n20\n1.5\n\n", Whole(2, "60.00"), 0},
      {"typical with CR LF", "2\r\n10\r\n20\r\n1.5\r\n\r\n", Whole(2, "60.00"), 0},
      {"typical with lone CR", "2\r10\r20\r1.5\r\r", Whole(2, "60.00"), 0},
      {"three stakes", "3\n5\n10\n20\n1.8\n\n", Whole(3, "43.75"), 0},
      {"count 0", "0\n2\n\n", Whole(0, "0.00"), 0},
      {"negative count", "-3\n2\n\n", Whole(0, "0.00"), 0},
      {"count 1", "1\n7\n2.2\n\n", Whole(1, "5.83"), 0},
      {"many bets", "1000\n" + repeated("1\n", 1000) + "2\n\n", Whole(1000, "1000.00"), 0},
      {"odds below 1", "1\n10\n0.5\n\n", Whole(1, "0.00", true), 0},
      {"odds exactly 1", "1\n10\n1\n\n", Whole(1, "0.00", true), 0},
      {"odds negative", "1\n10\n-2\n\n", Whole(1, "0.00", true), 0},
      {"odds just above 1", "1\n1\n1.01\n\n", Whole(1, "100.00"), 0},
      {"negative stake", "1\n-10\n2\n\n", Whole(1, "-10.00"), 0},
      {"negative zero result", "1\n-0.001\n2\n\n", Whole(1, "-0.00"), 0},
      {"stakes cancel to zero", "2\n10\n-10\n2\n\n", Whole(2, "0.00"), 0},
      // Roundings to the cent, the stakes and the total held as doubles:
      // 0.6000000000000001 / 1.0000000005838672e-7 is 5999999.9965,
      // 577.096002962 / 3 is 192.36533, -6.666666666666666 /
      // 0.010000000000000009 is -666.66667.
      {"tenths over a tiny margin", "3\n0.1\n0.2\n0.3\n1.0000001\n\n", Whole(3, "6000000.00"), 0},
      {"a third of a stake", "1\n577.096002962\n4\n\n", Whole(1, "192.37"), 0},
      {"more digits than a double holds", "2\n-10\n3.3333333333333333333\n1.01\n\n", Whole(2, "-666.67"), 0},
      {"rest of a line discarded", "3 bets lost\n10 20\n20\n30\n2\n\n", Whole(3, "60.00"), 0},
      {"lines longer than a buffer", repeated(" ", 300) + "2 " + repeated("x", 300) + "\n10\n20\n1.5\n\n",
       Whole(2, "60.00"), 0},
      {"empty lines skipped", "\n\n2\n\n\n10\n \t\n20\n\n1.5\n\n", Whole(2, "60.00"), 0},
      {"blanks before numbers", "  2\n\t10\n  20\n 1.5\n\n", Whole(2, "60.00"), 0},
      {"hexadecimal count", "$2\n10\n20\n1.5\n\n", Whole(2, "60.00"), 0},
      {"exponent stake", "1\n1e2\n2\n\n", Whole(1, "100.00"), 0},
      {"tiny stake is zero", "1\n1e-400\n2\n\n", Whole(1, "0.00"), 0},
      {"stake below the double range among others", "2\n1e-400\n10\n2\n\n", Whole(2, "10.00"), 0},
      {"final wait ends at end of input", "2\n10\n20\n1.5\n", Whole(2, "60.00"), 0},
      {"input ends without a line end", "2\n10\n20\n1.5", Whole(2, "60.00"), 0},
      {"type-ahead satisfies the final wait", "1\n10\n2\nmore\nlines\n", Whole(1, "10.00"), 0},
      {"comma in the count", "1,5\n", Introduction(), 106, check},
      {"comma in a stake", "2\n10\n1,5\n", Introduction() + StakePrompts(2), 106, check},
      {"comma in the only stake", "1\n10,5\n", Introduction() + StakePrompts(1), 106, check},
      {"comma in the odds", "1\n10\n1,5\n", Introduction() + StakePrompts(1) + OddsPrompt(), 106, check},
      {"letters in the count", "deux\n", Introduction(), 106, check},
      {"letters in a stake", "1\ndix\n", Introduction() + StakePrompts(1), 106, check},
      {"letters in the odds", "1\n10\nabc\n", Introduction() + StakePrompts(1) + OddsPrompt(), 106, check},
      {"count out of range", "2147483648\n", Introduction(), 106, check},
      {"end of input at the count", "", Introduction(), 106, check},
      {"end of input at the count after blank lines", "\n\n  \n", Introduction(), 106, check},
      {"end of input at a stake", "3\n10\n", Introduction() + StakePrompts(2), 106, check},
      {"end of input at the odds", "1\n10\n", Introduction() + StakePrompts(1) + OddsPrompt(), 106, check},
      // A number of up to 255 characters is read whole; a longer one is no
      // number, whatever its first 255 characters say.
      {"count of 255 digits", std::string(253, '0') + "02\n10\n20\n1.5\n\n", Whole(2, "60.00"), 0},
      {"stake of 255 digits", "1\n" + std::string(252, '0') + "100\n2\n\n", Whole(1, "100.00"), 0},
      {"stake of 255 characters with a fraction", "1\n100." + std::string(251, '0') + "\n2\n\n",
       Whole(1, "100.00"), 0},
      {"count of 300 digits", std::string(299, '0') + "1\n", Introduction(), 106, check},
      {"count of 256 digits", std::string(255, '0') + "1\n", Introduction(), 106, check},
      {"stake of 300 digits", "1\n" + std::string(300, '1') + "\n", Introduction() + StakePrompts(1), 106, check},
      {"stake of 300 nines", "1\n" + std::string(300, '9') + "\n2\n\n", Introduction() + StakePrompts(1), 106,
       check},
      {"odds of 256 characters", "1\n10\n1." + std::string(254, '5') + "\n",
       Introduction() + StakePrompts(1) + OddsPrompt(), 106, check},
      {"largest count stops at end of input", "2147483647\n1\n2\n3\n", Introduction() + StakePrompts(4), 106,
       check},
      // Overflow: where it is delivered, what the user has seen by then,
      // and the report that follows (205, never "inf", garbage or 106).
      {"stake beyond the double range", "1\n1e400\n", Introduction() + StakePrompts(1), 205, dialogue},
      {"odds beyond the double range", "1\n10\n1e400\n", Introduction() + StakePrompts(1) + OddsPrompt(), 205,
       dialogue},
      {"quotient beyond the double range", "1\n1e308\n1.0000000001\n",
       Introduction() + StakePrompts(1) + OddsPrompt() + ResultIntro(), 205,
       {"MainRoutine", "WriteReal", "FormatReal"}},
      {"running total beyond the double range", "2\n1e308\n1e308\n2\n",
       Introduction() + StakePrompts(2) + OddsPrompt(), 205, conversion},
      {"stake 1e5000", "1\n1e5000\n", Introduction() + StakePrompts(1), 205, conversion},
      {"stake 1e-5000", "1\n1e-5000\n", Introduction() + StakePrompts(1), 205, conversion},
      {"stake 2e4932", "1\n2e4932\n", Introduction() + StakePrompts(1), 205, conversion},
      {"stake 1e5000x", "1\n1e5000x\n", Introduction() + StakePrompts(1), 205, conversion},
      // A number too long to read is judged after the conversion's own faults.
      {"stake 1e and 298 nines: too long, and overflowing first", "1\n1e" + std::string(298, '9') + "\n",
       Introduction() + StakePrompts(1), 205, conversion},
      {"total beyond the double range, then odds too long", "2\n1e308\n1e308\n" + std::string(300, '2') + "\n",
       Introduction() + StakePrompts(2) + OddsPrompt(), 205, conversion},
      // The power fits; the last scaling overflows, and that is reported
      // before the character stuck to the number is judged.
      {"stake 9e4932x", "1\n9e4932x\n", Introduction() + StakePrompts(1), 205, conversion},
  };
  return cases;
}

inline const DialogueCase& DialogueCaseNamed(const std::string& name) {
  for (const DialogueCase& c : DialogueCases())
    if (name == c.name) return c;
  static const DialogueCase none = {"no such row", "", "", -1};
  return none;
}
