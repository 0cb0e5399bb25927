// The whole program over the POSIX backend, its system calls injected:
// random typed bytes, random chunking of the reads (end-of-input pauses
// included), and a random read or write failing, once or for good, with an
// errno the backend names or one it does not, or interrupted, not ready or
// short, which the backend takes again.
//
// Checked for every run: it ends once, through the end sequence, with a
// defined outcome.  Its output is the dialogue's own lines in their order
// (stake prompts numbered without a gap, the result in its layout), then at
// most one report whose number is the exit status; exit status 0 exactly
// when the farewell was written and no report; a stop number from the
// defined set, at a statement that can raise it; nothing on standard
// error; a failed read's own number where it stops at one.  A call taken
// again changes nothing.  Without failures, the output and status do not
// depend on how the input was chunked, and the number of stake prompts is
// the count typed.
#include "fuzz/fuzz_support.h"
#include "tests/platform/posix/dialogue_harness.h"

#include <errno.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace {

enum : uint8_t {
  FaultNone = 0,
  FaultRead = 1,
  FaultWrite = 2,
  FaultPersistent = 0x04,
  PausesAllowed = 0x08,  // a read may deliver nothing before the input ends
};

struct Case {
  uint8_t mode;
  InjectedFault fault;
  uint16_t failureStop;  // what a read failing with the fault's errno stops with
  bool takenAgain;       // the backend retries the call: the run is unchanged
  std::vector<int32_t> readSizes;
  int32_t chunkSize;
  std::string input;
};

Case ReadCase(FuzzInput* in) {
  Case c{};
  c.mode = in->Byte();
  const uint8_t at = in->Byte();
  const uint8_t errorChoice = in->Byte();
  const uint8_t count = in->Byte();
  // The errno rows, then a call interrupted and one not ready.
  const int32_t choice = errorChoice % (ErrnoRowCount + 2);
  const int error = choice < ErrnoRowCount    ? ErrnoRows[choice].error
                    : choice == ErrnoRowCount ? EINTR
                                              : EAGAIN;
  const bool retried = error == EINTR || error == EAGAIN;
  // Taken again for good would never end.
  const bool persistent = (c.mode & FaultPersistent) != 0 && !retried;
  const int32_t most = (count & 0x80) == 0 ? -1 : count & 0x7F;
  c.fault = {at, most, error, persistent};
  c.failureStop = choice < ErrnoRowCount ? ErrnoRows[choice].readStop : 0;
  c.takenAgain = retried && (most < 0 || ((c.mode & 3) == FaultWrite && most > 0));
  const bool pauses = (c.mode & PausesAllowed) != 0;
  const int32_t sizes = in->Byte() % 17;
  for (int32_t i = 0; i < sizes; ++i) {
    const int32_t size = in->Byte();
    c.readSizes.push_back(size == 0 && !pauses ? 256 : size);
  }
  c.chunkSize = in->Byte() % 64;  // 0: as asked
  c.input.assign(reinterpret_cast<const char*>(in->data), in->size);
  return c;
}

DialogueRun Run(const Case& c, bool chunked, bool withFault) {
  ResetInjectedCalls();
  Injected.input = c.input;
  if (chunked) {
    Injected.readSizes = c.readSizes;
    Injected.chunkSize = c.chunkSize;
  }
  if (withFault && (c.mode & 3) == FaultRead) Injected.readFault = c.fault;
  if (withFault && (c.mode & 3) == FaultWrite) Injected.writeFault = c.fault;
  return RunProgram();
}

bool IsSeparator(uint8_t b) { return b == 9 || b == 10 || b == 13 || b == 32; }

// The count as typed: the first token of the input, as the stream rules cut
// it, converted by ParseInteger.  False when there is no token or it fails.
bool TypedCount(const Case& c, int32_t* count) {
  const int32_t length = static_cast<int32_t>(c.input.size());
  const auto byte = [&](int32_t i) { return static_cast<uint8_t>(c.input[i]); };
  int32_t i = 0;
  while (i < length && IsSeparator(byte(i))) ++i;
  Text token;
  token.length = 0;
  while (i < length && !IsSeparator(byte(i)) && token.length < TextCapacity)
    token.bytes[token.length++] = byte(i++);
  int32_t position;
  *count = ParseInteger(token, &position);
  return position == 0;
}

bool In(LineKind kind, std::initializer_list<LineKind> kinds) {
  for (LineKind k : kinds)
    if (k == kind) return true;
  return false;
}

void Judge(const Case& c, const DialogueRun& run, const char* which) {
  const int faultKind = c.fault.at > 0 ? c.mode & 3 : FaultNone;
  const bool writeFault = faultKind == FaultWrite;
  const bool readFault = faultKind == FaultRead;
  FUZZ_CHECK(run.exited, "%s run: did not end through the end sequence", which);
  FUZZ_CHECK(run.errorWrites == 0 && run.foreignReads == 0, "%s run: standard error or a foreign "
             "handle was used", which);

  Transcript t;
  const std::string problem = ReadTranscript(run.output, writeFault, &t);
  FUZZ_CHECK(problem.empty(), "%s run, exit %u: %s", which, run.exitStatus, problem.c_str());

  const uint16_t status = run.exitStatus;
  const LineKind last = t.lines.empty() ? LineKind::Introduction : t.lines.back();
  if (t.report)
    FUZZ_CHECK(t.reportCode == status, "%s run: report %u, exit %u", which, t.reportCode, status);

  if (status == 0) {
    FUZZ_CHECK(!t.report && !t.lines.empty() && last == LineKind::Farewell && t.cutLine.empty(),
               "%s run: exit 0 before the farewell", which);
    bool rejected = false;
    for (LineKind k : t.lines) rejected = rejected || k == LineKind::Rejection;
    if (rejected)
      FUZZ_CHECK(t.result == "0.00", "%s run: rejection with result %s", which, t.result.c_str());
    return;
  }

  // A report is missing only when a write failed under it, or when a trap
  // struck while a failed read's code was still pending (the conversion of
  // the token that read ended): the stop clears nothing, so the report's
  // writes do nothing.
  FUZZ_CHECK(t.report || writeFault || (readFault && status == 205),
             "%s run: exit %u without a report", which, status);
  if (t.reportComplete && status != 205)
    FUZZ_CHECK(t.frameLines == 1, "%s run: %d frame lines for a stop in a dialogue statement",
               which, t.frameLines);
  if (status == 106) {
    FUZZ_CHECK(In(last, {LineKind::CountPrompt, LineKind::StakePrompt, LineKind::OddsPrompt}),
               "%s run: 106 not at a number read", which);
  } else if (status == 205) {
    FUZZ_CHECK(In(last, {LineKind::StakePrompt, LineKind::OddsPrompt, LineKind::ResultIntro}),
               "%s run: 205 not where a value is stored", which);
    FUZZ_CHECK(run.trapped, "%s run: 205 without a trap", which);
  } else if (readFault && status == c.failureStop) {
    FUZZ_CHECK(In(last, {LineKind::CountPrompt, LineKind::StakePrompt, LineKind::OddsPrompt,
                      LineKind::Farewell}),
               "%s run: read failure %u stops after a line that no read follows", which, status);
  } else {
    FUZZ_CHECK(writeFault && status == 101, "%s run: exit %u is no outcome of this run", which,
               status);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in{data, size};
  const Case c = ReadCase(&in);

  const DialogueRun run = Run(c, true, true);
  Judge(c, run, "chunked");

  if (c.fault.at > 0 && c.takenAgain && (c.mode & 3) != FaultNone && (c.mode & 3) != 3) {
    const DialogueRun plain = Run(c, true, false);
    FUZZ_CHECK(plain.exitStatus == run.exitStatus && plain.output == run.output,
               "a call taken again changed the run: exit %u and %zu bytes, without it exit %u "
               "and %zu bytes", run.exitStatus, run.output.size(), plain.exitStatus,
               plain.output.size());
  }

  const bool faultless = c.fault.at == 0 || (c.mode & 3) == FaultNone || (c.mode & 3) == 3;
  if (!faultless || (c.mode & PausesAllowed)) return 0;

  // The same bytes in blocks as large as asked: the same run.
  const DialogueRun whole = Run(c, false, false);
  FUZZ_CHECK(whole.exitStatus == run.exitStatus && whole.output == run.output,
             "chunking changed the run: exit %u and %zu bytes, unchunked exit %u and %zu bytes",
             run.exitStatus, run.output.size(), whole.exitStatus, whole.output.size());

  int32_t count;
  Transcript t;
  ReadTranscript(run.output, false, &t);
  bool oddsAsked = false;
  for (LineKind k : t.lines) oddsAsked = oddsAsked || k == LineKind::OddsPrompt;
  if (oddsAsked) {
    FUZZ_CHECK(TypedCount(c, &count), "the odds were asked after a count that does not convert");
    FUZZ_CHECK(t.stakePrompts == (count > 0 ? count : 0), "%d stake prompts for a count of %d",
               t.stakePrompts, count);
  }
  return 0;
}
