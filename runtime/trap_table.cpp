#include "runtime/traps.h"

#include "extended/soft_status.h"

namespace {

// Both divisions by zero are 200; a denormal operand shares 216 with an
// access violation but resets the unit; stack check and invalid share 207.
const TrapTableRow TrapTable[] = {
    {OsStatusSingleStep, 217, 0},
    {OsStatusAccessViolation, 216, 0},
    {OsStatusInPageError, 217, 0},
    {OsStatusIllegalInstruction, 217, 0},
    {OsStatusArrayBoundsExceeded, 201, 0},
    {OsStatusFloatDenormalOperand, 216, 1},
    {OsStatusFloatDivideByZero, 200, 1},
    {OsStatusFloatInvalidOperation, 207, 1},
    {OsStatusFloatOverflow, 205, 1},
    {OsStatusFloatStackCheck, 207, 1},
    {OsStatusFloatUnderflow, 206, 1},
    {OsStatusIntegerDivideByZero, 200, 0},
    {OsStatusIntegerOverflow, 215, 0},
    {OsStatusPrivilegedInstruction, 217, 0},
    {OsStatusStackOverflow, 202, 0},
};

// The software extended format's faults, by the x87 fault each stands for.
struct SoftFaultRow {
  uint16_t fault;
  uint32_t exceptionCode;
};
const SoftFaultRow SoftFaultCodes[] = {
    {SoftFaultInvalid, OsStatusFloatInvalidOperation},
    {SoftFaultZeroDivide, OsStatusFloatDivideByZero},
    {SoftFaultOverflow, OsStatusFloatOverflow},
};

}  // namespace

uint32_t ExceptionCodeOfSoftFault(uint16_t fault) {
  for (const SoftFaultRow& row : SoftFaultCodes)
    if (row.fault == fault) return row.exceptionCode;
  return OsStatusFloatInvalidOperation;
}

const TrapTableRow* FindTrap(uint32_t exceptionCode) {
  for (const TrapTableRow& row : TrapTable)
    if (row.exceptionCode == exceptionCode) return &row;
  return nullptr;
}
