// The floor of a dialogue run: its system calls and nothing more.
//
//   stakecalc_floor BETS RESULT
//
// It writes the dialogue's lines byte for byte, each with one write() at its
// line end, and reads standard input in 256-byte blocks, skipping each input
// line without looking at what it holds.  What the program would compute is
// given instead: the number of bets, and the text of the result line.  The
// bet numbers of the prompts are counted in decimal digits in place, so no
// conversion runs at all.  Its output equals the program's for the same
// input, which the benchmark checks before it times anything.
#include <unistd.h>

#include "app/dialogue_texts.h"

namespace {

uint8_t input[256];
int32_t inputPosition;
int32_t inputFill;

uint8_t line[256];
int32_t lineLength;

void Put(const uint8_t* bytes, int32_t count) {
  for (int32_t i = 0; i < count; ++i) line[lineLength++] = bytes[i];
}
void Put(const Text& text) { Put(text.bytes, text.length); }

void EndLine() {
  line[lineLength++] = '\r';
  line[lineLength++] = '\n';
  if (write(1, line, static_cast<size_t>(lineLength)) != lineLength) _exit(101);
  lineLength = 0;
}

void Refill() {
  ssize_t got = read(0, input, sizeof input);
  inputFill = got > 0 ? static_cast<int32_t>(got) : 0;
  inputPosition = 0;
}

// Consumes up to and including the next LF, refilling as needed; returns at
// the end of input.
void SkipLine() {
  for (;;) {
    if (inputPosition >= inputFill) {
      Refill();
      if (inputFill == 0) return;
    }
    if (input[inputPosition++] == '\n') return;
  }
}

// The bet number as decimal digits, counted up in place.
uint8_t number[10] = {'1'};
int32_t numberLength = 1;

void CountUp() {
  int32_t i = numberLength - 1;
  while (i >= 0 && number[i] == '9') number[i--] = '0';
  if (i >= 0) {
    ++number[i];
  } else {
    number[0] = '1';
    number[numberLength++] = '0';
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  int64_t bets = 0;
  for (const char* p = argv[1]; *p; ++p) bets = bets * 10 + (*p - '0');
  const char* result = argv[2];
  int32_t resultLength = 0;
  while (result[resultLength] != 0) ++resultLength;

  Put(PublisherSite);
  Put(DisclaimerTail);
  EndLine();
  Put(DecimalPointNote);
  EndLine();
  EndLine();
  Put(CountPrompt);
  EndLine();
  SkipLine();

  for (int64_t i = 0; i < bets; ++i) {
    Put(StakePromptHead);
    Put(number, numberLength);
    Put(StakePromptTail);
    EndLine();
    SkipLine();
    CountUp();
  }

  Put(OddsPrompt);
  EndLine();
  SkipLine();
  Put(ResultIntro);
  EndLine();
  Put(reinterpret_cast<const uint8_t*>(result), resultLength);
  EndLine();
  Put(PublisherSite);
  Put(FarewellTail);
  EndLine();
  SkipLine();
  _exit(0);
}
