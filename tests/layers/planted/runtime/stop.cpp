#include "console/text.h"
#include "../app/dialogue.h"
#include "frame.h"
