// The dialogue's values and their reset.
#include "app/dialogue_values.h"

DialogueValues Dialogue;

void ResetDialogueValues() { Dialogue = DialogueValues{}; }
