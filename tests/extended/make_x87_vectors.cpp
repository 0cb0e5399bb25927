// Writes x87_vectors.inc from this machine's x87: RowsPerOperation cases of
// each operation with their outcomes, and the digests of DigestCount cases
// of each.  Run after a change to the operand draws:
//
//   build/test/tests/extended/make_x87_vectors > tests/extended/x87_vectors.inc
#include <cstdio>

#include "tests/extended/operand_draw.h"
#include "tests/extended/outcome_digest.h"
#include "tests/extended/x87_reference.h"

namespace {

constexpr uint64_t VectorSeed = 0x7EC7025;
constexpr uint64_t DigestSeed = 0xD16E57;
constexpr uint64_t RowsPerOperation = 512;
constexpr uint64_t DigestCount = 1 << 18;

const char* const EnumNames[ExtOperationCount] = {
    "Add", "Sub", "Mul", "Div", "Neg", "Less", "Greater", "GreaterEqual", "Equal",
    "FromInt32", "FromDouble", "StoreDouble", "Trunc", "Frac"};

unsigned long long U(uint64_t x) { return static_cast<unsigned long long>(x); }

}  // namespace

int main() {
  std::printf("// Written by make_x87_vectors on the x87: do not edit.\n");
  std::printf("constexpr uint64_t DigestSeed = 0x%llX;\n", U(DigestSeed));
  std::printf("constexpr uint64_t DigestCount = %llu;\n", U(DigestCount));
  std::printf("constexpr StreamDigest X87Digests[ExtOperationCount] = {\n");
  for (int i = 0; i < ExtOperationCount; ++i) {
    const ExtOperation operation = static_cast<ExtOperation>(i);
    const StreamDigest digest = DigestStream(
        operation, DigestSeed, DigestCount, [](const OperationCase& c) { return x87::Run(c); },
        [](const OperationCase&, const Outcome& o) { return o; });
    std::printf("    {0x%016llX, 0x%016llX},  // %s\n", U(digest.complete), U(digest.quiet),
                OperationName(operation));
  }
  std::printf("};\n");
  std::printf("// operation, a, b, word, then the x87's value, word, flags and pending fault\n");
  std::printf("constexpr VectorRow X87Vectors[] = {\n");
  for (int i = 0; i < ExtOperationCount; ++i) {
    const ExtOperation operation = static_cast<ExtOperation>(i);
    SeededSource source = SourceFor(VectorSeed, operation);
    for (uint64_t k = 0; k < RowsPerOperation; ++k) {
      const OperationCase c = DrawCase(source, operation);
      const Outcome o = x87::Run(c);
      std::printf("{%s,{0x%X,0x%llX},{0x%X,0x%llX},0x%llX,{{0x%X,0x%llX},0x%llX,0x%X,0x%X}},\n",
                  EnumNames[i], c.a.signAndExponent, U(c.a.significand), c.b.signAndExponent,
                  U(c.b.significand), U(c.word), o.value.signAndExponent, U(o.value.significand),
                  U(o.word), o.flags, o.pending);
    }
  }
  std::printf("};\n");
  return 0;
}
