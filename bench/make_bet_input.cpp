// Writes a dialogue input to standard output:
//   stakecalc_bet_input BETS [--crlf] [--seed S]   count, BETS stakes, odds, Enter
//   stakecalc_bet_input typical                    2 bets of 10 and 20, odds 1.5
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/bet_input.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s BETS|typical [--crlf] [--seed S]\n", argv[0]);
    return 2;
  }
  std::string input;
  if (std::strcmp(argv[1], "typical") == 0) {
    input = TypicalBetInput();
  } else {
    BetInputShape shape;
    for (int i = 2; i < argc; ++i) {
      if (std::strcmp(argv[i], "--crlf") == 0) {
        shape.lineEnd = "\r\n";
      } else if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc) {
        shape.seed = std::strtoull(argv[++i], nullptr, 10);
      } else {
        std::fprintf(stderr, "unknown option %s\n", argv[i]);
        return 2;
      }
    }
    input = MakeBetInput(std::strtoll(argv[1], nullptr, 10), shape);
  }
  return std::fwrite(input.data(), 1, input.size(), stdout) == input.size() ? 0 : 1;
}
