// The real-kind profiles of FormatReal: digits, widths and tolerance of each
// stored format.  The tolerances are the exact 80-bit patterns, a few dozen
// units of the last place below the decimal values they stand for.
#include "console/conversions.h"

namespace {

constexpr RealKindProfile Profiles[] = {
    {10, 16, 8, 4, ExtFromPattern(0x3FE1, 0x89705F4136B4A58C)},   // about 1e-9
    {16, 23, 9, 5, ExtFromPattern(0x3FCD, 0x901D7CF73AB0ACCA)},   // about 1e-15
    {17, 25, 10, 6, ExtFromPattern(0x3FC9, 0xE69594BEC44DE13E)},  // about 1e-16
    {15, 23, 10, 6, ExtFromPattern(0x3FD0, 0xB424DC35095CD7FF)},  // about 1e-14
};

// Kinds 0, 4 and 5 share the first row.
constexpr int8_t RowOfKind[] = {0, 1, 2, 3, 0, 0};

}  // namespace

const RealKindProfile& RealKindProfileOf(int32_t kind) {
  if (kind < 0 || kind > 5) kind = RealKindDouble;
  return Profiles[RowOfKind[kind]];
}
