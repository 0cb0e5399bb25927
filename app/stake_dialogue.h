// The stake calculator's dialogue: it asks how many bets were lost, the
// stake of each and the odds of the next bet, and writes the minimum stake
// that pays back everything lost if that bet wins: total lost / (odds - 1),
// with two decimals.
//
// Every input/output statement ends with one CheckIo, which stops the
// program at that statement if a stream operation failed.  The arithmetic
// is extended precision rounded to double on each store into the dialogue's
// values; a store beyond the double range raises the x87 overflow fault,
// which the x87 delivers at its next waiting instruction.  The waits are
// written where the next floating-point step stands, so the fault is
// reported at the same statement whatever the code generation.
#pragma once

#include "app/dialogue_texts.h"
#include "app/dialogue_values.h"
#include "app/stake_arithmetic.h"
#include "console/conversions.h"
#include "console/text_stream.h"
#include "extended/extended.h"
#include "runtime/check_io.h"

// Inlined into the main routine (always, at every optimisation level), so
// that the dialogue's statements run in its frame.
[[gnu::always_inline]] inline void StakeDialogue() {
  Dialogue.totalLost = 0;
  Dialogue.lostStake = 0;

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

  Dialogue.lostBetCount = ReadInteger(&InputStream);
  ReadLineEnd(&InputStream);
  CheckIo();

  // The test comes before the increment, so betIndex never steps past
  // lostBetCount, also when that is the largest 32-bit integer.
  Dialogue.betIndex = 1;
  if (Dialogue.betIndex <= Dialogue.lostBetCount) {
    for (;;) {
      WriteText(&OutputStream, StakePromptHead, 0);
      WriteInteger(&OutputStream, Dialogue.betIndex, 0);
      WriteText(&OutputStream, StakePromptTail, 0);
      WriteLineEnd(&OutputStream);
      CheckIo();

      ExtStoreDouble(&Dialogue.lostStake, ReadReal(&InputStream));
      ReadLineEnd(&InputStream);
      CheckIo();

      ExtWaitFaults();
      ExtStoreDouble(&Dialogue.totalLost, RunningTotal(Dialogue.lostStake, Dialogue.totalLost));
      if (Dialogue.betIndex >= Dialogue.lostBetCount) break;
      ++Dialogue.betIndex;
    }
  }

  WriteText(&OutputStream, OddsPrompt, 0);
  WriteLineEnd(&OutputStream);
  CheckIo();

  ExtStoreDouble(&Dialogue.odds, ReadReal(&InputStream));
  ReadLineEnd(&InputStream);
  CheckIo();

  ExtWaitFaults();
  if (ExtGreater(ExtFromDouble(Dialogue.odds), ExtOne)) {
    ExtStoreDouble(&Dialogue.minimumStake, MinimumStake(Dialogue.totalLost, Dialogue.odds));
  } else {
    WriteText(&OutputStream, RejectionText, 0);
    WriteLineEnd(&OutputStream);
    CheckIo();
  }

  WriteText(&OutputStream, ResultIntro, 0);
  WriteLineEnd(&OutputStream);
  CheckIo();

  WriteReal(&OutputStream, ExtFromDouble(Dialogue.minimumStake), 2, 2, RealKindDouble);
  WriteLineEnd(&OutputStream);
  CheckIo();

  WriteText(&OutputStream, PublisherSite, 0);
  WriteText(&OutputStream, FarewellTail, 0);
  WriteLineEnd(&OutputStream);
  CheckIo();

  ReadLineEnd(&InputStream);
  CheckIo();
}
