// TrapFilter's decisions and TrapResume's use of the record it leaves.
#include <cfloat>

#include "runtime/float_unit.h"
#include "tests/runtime/runtime_test_support.h"

namespace {

// What TrapFilter returns for a fault it takes; 0 means declined. The tests only compare this
// address, and enter TrapResume through EnterTrapResume.
const uintptr_t ResumeEntry = reinterpret_cast<uintptr_t>(&TrapResume);

// The default frame is nonzero because the filter declines a fault whose frame is 0, whatever its
// code.
OsFault Fault(uint32_t exceptionCode, uintptr_t instruction = 0x5000, uintptr_t frame = 0x7000) {
  return OsFault{exceptionCode, instruction, frame};
}

#if defined(__x86_64__) || defined(__i386__)
// The x87 state the resumption leaves, where there is an x87.
#define STAKECALC_TEST_X87 1

// The no-wait form of the store: reading the word cannot itself raise a pending x87 fault.
uint16_t ControlWord() {
  uint16_t word;
  __asm__ volatile("fnstcw %0" : "=m"(word));
  return word;
}

// Unused in the software build, whose test looks at the software flags instead.
[[maybe_unused]] uint16_t StatusWord() {
  uint16_t word;
  __asm__ volatile("fnstsw %0" : "=m"(word));
  return word;
}

// The system's own x87 mode, for the rest of the test program.
void RestoreDefaultUnit() { __asm__ volatile("fninit" ::: "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)"); }
#else
void RestoreDefaultUnit() {}
#endif

class TrapFilterTest : public RuntimeTest {
 protected:
  // A resumption after a float fault leaves the start-up mode loaded, with its traps enabled, and
  // RunToExit jumps out without undoing it. Later tests and googletest itself need the system's
  // mode back.
  void TearDown() override {
    RestoreDefaultUnit();
    RuntimeTest::TearDown();
  }
};

// Clearing the count makes each row land in PendingTraps[0]. The reset flag cannot be told from
// the number: 200 comes with 1 for a float division and 0 for an integer one, and 216 likewise has
// both.
TEST_F(TrapFilterTest, EveryRowPushesItsNumberAndResetFlag) {
  const struct {
    uint32_t exceptionCode;
    uint8_t code;
    uint8_t resetUnit;
  } rows[] = {
      {OsStatusSingleStep, 217, 0},           {OsStatusAccessViolation, 216, 0},
      {OsStatusInPageError, 217, 0},          {OsStatusIllegalInstruction, 217, 0},
      {OsStatusArrayBoundsExceeded, 201, 0},  {OsStatusFloatDenormalOperand, 216, 1},
      {OsStatusFloatDivideByZero, 200, 1},    {OsStatusFloatInvalidOperation, 207, 1},
      {OsStatusFloatOverflow, 205, 1},        {OsStatusFloatStackCheck, 207, 1},
      {OsStatusFloatUnderflow, 206, 1},       {OsStatusIntegerDivideByZero, 200, 0},
      {OsStatusIntegerOverflow, 215, 0},      {OsStatusPrivilegedInstruction, 217, 0},
      {OsStatusStackOverflow, 202, 0},
  };
  for (const auto& row : rows) {
    PendingTrapCount = 0;
    OsFault fault = Fault(row.exceptionCode, 0x12345678);
    EXPECT_EQ(TrapFilter(&fault), ResumeEntry) << std::hex << row.exceptionCode;
    EXPECT_EQ(PendingTrapCount, 1);
    EXPECT_EQ(PendingTraps[0].location, 0x12345678u);
    EXPECT_EQ(PendingTraps[0].code, row.code) << std::hex << row.exceptionCode;
    EXPECT_EQ(PendingTraps[0].resetUnit, row.resetUnit) << std::hex << row.exceptionCode;
  }
}

// The first five fail by their code, with a usable frame. The last two have codes from the table
// and fail only for frame 0. A declined fault must leave no record behind, hence the count of 0.
TEST_F(TrapFilterTest, DeclinesCodesTheTableLacksAndFaultsWithoutAFrame) {
  const OsFault declined[] = {
      Fault(OsStatusBreakpoint),        Fault(OsStatusFloatInexactResult),
      Fault(OsStatusDatatypeMisalignment), Fault(0),
      Fault(0xE06D7363),                Fault(OsStatusAccessViolation, 0x5000, 0),
      Fault(OsStatusFloatOverflow, 0x5000, 0),
  };
  for (const OsFault& fault : declined) {
    EXPECT_EQ(TrapFilter(&fault), 0u) << std::hex << fault.exceptionCode;
    EXPECT_EQ(PendingTrapCount, 0);
  }
}

// The last record kept is the sixteenth, at 0x100 + 15 = 0x10F; finding it in place shows that the
// refused fault overwrote nothing.
TEST_F(TrapFilterTest, DeclinesOnceSixteenRecordsArePending) {
  for (uintptr_t i = 0; i < 16; ++i) {
    OsFault fault = Fault(OsStatusAccessViolation, 0x100 + i);
    ASSERT_EQ(TrapFilter(&fault), ResumeEntry) << i;
  }
  OsFault seventeenth = Fault(OsStatusAccessViolation, 0x200);
  EXPECT_EQ(TrapFilter(&seventeenth), 0u);
  EXPECT_EQ(PendingTrapCount, 16);
  EXPECT_EQ(PendingTraps[15].location, 0x10Fu);
}

// The records are used last in, first out: 0x2222 is reported with its 200, and the older one
// stays, so the count falls from 2 to 1. The frames come from the chain passed in, not from the
// faults' 0x7000.
TEST_F(TrapFilterTest, ResumptionStopsWithTheNewestRecordAndTheInterruptedFrame) {
  OsFault older = Fault(OsStatusAccessViolation, 0x1111);
  OsFault newer = Fault(OsStatusIntegerDivideByZero, 0x2222);
  TrapFilter(&older);
  TrapFilter(&newer);
  FrameChain chain(2);
  EXPECT_EQ(RunToExit([&] { EnterTrapResume(chain.innermost()); }), 200);
  EXPECT_EQ(Written(), Report(200, 0x2222,
                              FrameLine(chain.records[0].returnPoint) + FrameLine(chain.records[1].returnPoint)));
  EXPECT_EQ(PendingTrapCount, 1);
}

// A floating-point fault leaves the unit with the fault still pending: the
// first waiting instruction (or, in software, extended operation) on the way
// to the stop would raise it again.
TEST_F(TrapFilterTest, ResumptionAfterAFloatFaultDropsItAndLoadsTheStartupMode) {
  OsFault overflow = Fault(OsStatusFloatOverflow, 0x3333);
  TrapFilter(&overflow);
  FrameChain chain(1);
  EXPECT_EQ(RunToExit([&] {
#if defined(STAKECALC_EXTENDED_SOFTWARE)
              // The largest finite value, squared, must overflow. No extended operation follows to
              // deliver the fault, so it is still pending when TrapResume is entered.
              const SoftExtended softLargest = {0xFFFFFFFFFFFFFFFF, 0x7FFE};
              (void)SoftMul(softLargest, softLargest);
#else
              // The trapping mode has to be loaded first, since a masked overflow would just give
              // infinity. The multiplication only marks the fault; the x87 raises it at the next
              // waiting instruction, so the block ends there.
              static const long double largest = LDBL_MAX;
              static const uint16_t trapping = StartupControlWord;
              __asm__ volatile("fldcw %0\n\tfldt %1\n\tfmul %%st(0), %%st(0)"
                               :
                               : "m"(trapping), "m"(largest)
                               : "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)");
#endif
              EnterTrapResume(chain.innermost());
            }),
            205);
#if defined(STAKECALC_EXTENDED_SOFTWARE)
  EXPECT_EQ(SoftPendingFault, SoftFaultNone);
  EXPECT_EQ(SoftExceptionFlags, 0);
#else
  EXPECT_EQ(ControlWord() & ~0x40, StartupControlWord);  // bit 6 is reserved, read as 1
  // The mask leaves out bits 8 to 14, the condition codes and the stack top, which say nothing
  // about faults.
  EXPECT_EQ(StatusWord() & 0x80FF, 0);  // no fault flags, nothing pending
#endif
  EXPECT_EQ(Written(), Report(205, 0x3333, FrameLine(chain.records[0].returnPoint)));
}

#if defined(STAKECALC_TEST_X87)
// An access violation is recorded with resetUnit 0, so TrapResume must not load a mode: the
// control word read before the stop has to come back unchanged.
TEST_F(TrapFilterTest, ResumptionAfterAnotherFaultLeavesTheUnitAlone) {
  OsFault violation = Fault(OsStatusAccessViolation, 0x4444);
  TrapFilter(&violation);
  FrameChain chain(1);
  uint16_t before = ControlWord();
  EXPECT_EQ(RunToExit([&] { EnterTrapResume(chain.innermost()); }), 216);
  EXPECT_EQ(ControlWord(), before);
}
#endif

}  // namespace
