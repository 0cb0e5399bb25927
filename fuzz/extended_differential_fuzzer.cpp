// The software extended format against the x87 on operands drawn from the
// fuzzer's bytes: the first byte picks the operation, the rest feed the
// operand draws of the seeded long run, so that the fuzzer steers both the
// kind of hard case and its bits.  Any difference in result bits, the six
// flags or the pending fault is a crash that names the operands.
#include "fuzz/fuzz_support.h"
#include "tests/extended/operand_draw.h"
#include "tests/extended/software_outcome.h"
#include "tests/extended/x87_reference.h"

namespace {

struct BytesSource {
  FuzzInput* input;
  uint64_t Next() { return input->Quad(); }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput input{data, size};
  const uint8_t choice = input.Byte();
  const ExtOperation operation = static_cast<ExtOperation>(choice % ExtOperationCount);
  BytesSource source{&input};
  const OperationCase c = DrawCase(source, operation);
  const Outcome hardware = x87::Run(c);
  const Outcome soft = software::Run(c);
  if (!SameOutcome(operation, hardware, soft)) {
    char line[384];
    DescribeDifference(c, hardware, "software", soft, line, sizeof line);
    FuzzFail("%s", line);
  }
  return 0;
}
