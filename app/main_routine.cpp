// The program's main routine: the system module's start, the dialogue, the
// end sequence.  The dialogue is inlined here, so that its statements run in
// this frame, the outermost one: a stop in a statement shows that one frame.
#include "app/stake_dialogue.h"
#include "runtime/startup.h"

extern "C" [[noreturn]] void MainRoutine() {
  StartModules();
  StakeDialogue();
  ProgramEnd();
}
