// What the suites know of armhf: those of 32-bit ARM.
#pragma once

#include "tests/support/processor_arm.h"
