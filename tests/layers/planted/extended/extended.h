#include "extended/extended.h"
#include <stdint.h>
