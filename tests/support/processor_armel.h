// What the suites know of armel: those of 32-bit ARM.
#pragma once

#include "tests/support/processor_arm.h"
