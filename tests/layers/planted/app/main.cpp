#include "runtime/traps.h"
#include "tests/support/fault_triggers.h"
#include "publisher_site.h"
