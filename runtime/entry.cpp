// The process entry of the program: straight to the start-up routine.  Kept
// apart from the runtime library, so that test programs can bring their own.
#include "runtime/startup.h"

int main() { StartProgram(); }
