// The stake calculator: the program's dialogue and its main routine.
//
// It asks how many bets were lost, the stake of each and the odds of the
// next bet, and writes the minimum stake that pays back everything lost if
// that bet wins: total lost / (odds - 1), with two decimals.
//
// Every input/output statement ends with one CheckIo, which stops the
// program at that statement if a stream operation failed.  The arithmetic
// is extended precision rounded to double on each store into the values
// below; a store beyond the double range raises the x87 overflow fault,
// which the x87 delivers at its next waiting instruction.  The waits are
// written where the next floating-point step stands, so the fault is
// reported at the same statement whatever the code generation.
#include "app/dialogue_texts.h"
#include "console/conversions.h"
#include "console/extended.h"
#include "console/text_stream.h"
#include "runtime/check_io.h"
#include "runtime/startup.h"

namespace {

// Zero from program load; only the dialogue touches them.
int32_t LostBetCount;
int32_t BetIndex;
double LostStake;
double TotalLost;
double Odds;
double MinimumStake;  // only the compute branch writes it: the rejection shows 0.00

// Inlined into the main routine, so that the dialogue's statements run in
// its frame, the outermost one: a stop in a statement shows that one frame.
[[gnu::always_inline]] inline void StakeDialogue() {
  TotalLost = 0;
  LostStake = 0;

  WriteText(&OutputStream, PublisherSite, 0);
  WriteText(&OutputStream, DisclaimerTail, 0);
  WriteLineEnd(&OutputStream);
  CheckIo();

  WriteText(&OutputStream, DecimalPointNote, 0);
  WriteLineEnd(&OutputStream);
  CheckIo();

  WriteLineEnd(&OutputStream);
  CheckIo();

  WriteText(&OutputStream, CountPrompt, 0);
  WriteLineEnd(&OutputStream);
  CheckIo();

  LostBetCount = ReadInteger(&InputStream);
  ReadLineEnd(&InputStream);
  CheckIo();

  // The test comes before the increment, so BetIndex never steps past
  // LostBetCount, also when that is the largest 32-bit integer.
  BetIndex = 1;
  if (BetIndex <= LostBetCount) {
    for (;;) {
      WriteText(&OutputStream, StakePromptHead, 0);
      WriteInteger(&OutputStream, BetIndex, 0);
      WriteText(&OutputStream, StakePromptTail, 0);
      WriteLineEnd(&OutputStream);
      CheckIo();

      ExtStoreDouble(&LostStake, ReadReal(&InputStream));
      ReadLineEnd(&InputStream);
      CheckIo();

      ExtWaitFaults();
      ExtStoreDouble(&TotalLost, ExtAdd(ExtFromDouble(LostStake), ExtFromDouble(TotalLost)));
      if (BetIndex >= LostBetCount) break;
      ++BetIndex;
    }
  }

  WriteText(&OutputStream, OddsPrompt, 0);
  WriteLineEnd(&OutputStream);
  CheckIo();

  ExtStoreDouble(&Odds, ReadReal(&InputStream));
  ReadLineEnd(&InputStream);
  CheckIo();

  ExtWaitFaults();
  if (ExtGreater(ExtFromDouble(Odds), 1)) {
    ExtStoreDouble(&MinimumStake, ExtDiv(ExtFromDouble(TotalLost), ExtSub(ExtFromDouble(Odds), 1)));
  } else {
    WriteText(&OutputStream, RejectionText, 0);
    WriteLineEnd(&OutputStream);
    CheckIo();
  }

  WriteText(&OutputStream, ResultIntro, 0);
  WriteLineEnd(&OutputStream);
  CheckIo();

  WriteReal(&OutputStream, ExtFromDouble(MinimumStake), 2, 2, RealKindDouble);
  WriteLineEnd(&OutputStream);
  CheckIo();

  WriteText(&OutputStream, PublisherSite, 0);
  WriteText(&OutputStream, FarewellTail, 0);
  WriteLineEnd(&OutputStream);
  CheckIo();

  ReadLineEnd(&InputStream);
  CheckIo();
}

}  // namespace

extern "C" [[noreturn]] void MainRoutine() {
  StartModules();
  StakeDialogue();
  ProgramEnd();
}
