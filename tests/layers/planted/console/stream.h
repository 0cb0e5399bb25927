#include "console/text.h"
#include "extended/extended.h"
#include "platform/platform.h"
  #  include "runtime/traps.h"
