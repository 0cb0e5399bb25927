#include "platform/platform.h"
#include "extended/extended.h"
