// The dialogue's values: one record in static storage, zero from program
// load, touched by the dialogue alone.
#pragma once

#include <cstdint>

struct DialogueValues {
  int32_t lostBetCount;  // as typed
  int32_t betIndex;      // the lost bet being asked for, counting from 1
  double lostStake;      // the stake just read
  double totalLost;      // running total of the lost stakes
  double odds;           // odds of the next bet
  double minimumStake;   // only the compute branch writes it: the rejection shows 0.00
};

extern DialogueValues Dialogue;

// Every value back to its load-time zero.  The program never needs it (it
// runs the dialogue once); a harness that runs the program again in the
// same process does.
void ResetDialogueValues();
