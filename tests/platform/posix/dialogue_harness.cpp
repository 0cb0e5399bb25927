#include "tests/platform/posix/dialogue_harness.h"

#include <signal.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "app/dialogue_values.h"
#include "extended/extended.h"
#include "console/text_stream.h"
#include "runtime/startup.h"
#include "tests/e2e/dialogue_transcript.h"
#include "tests/support/runtime_state.h"

namespace {

jmp_buf ExitJump;

// Everything the program holds in static storage that a run changes, back
// to its value at program load.  The trap filter's records are cleared
// too: TrapResume takes the newest but leaves its bytes, so a trap shows.
void ResetProgramState() {
  ResetRuntimeState();
  std::memset(PendingTraps, 0, sizeof PendingTraps);
  PendingIoError = 0;
  std::memset(&InputStream, 0, sizeof InputStream);
  std::memset(&OutputStream, 0, sizeof OutputStream);
  std::memset(&ReportStream, 0, sizeof ReportStream);
  std::memset(&ErrorStream, 0, sizeof ErrorStream);
  ResetDialogueValues();
}

// The signals whose dispositions the backend's trap handling takes, and the
// alternate stack, as the test program (gtest, libFuzzer, the sanitizers)
// had them.  The first run checks that the program changes no other.
const int TrapSignals[] = {SIGFPE, SIGSEGV, SIGBUS, SIGILL, SIGTRAP};

struct SignalState {
  struct sigaction actions[NSIG];
  stack_t alternate;
};

// A signal that cannot be asked about (one the C library keeps) reads as
// the default.
void SaveSignals(SignalState* state, bool all) {
  std::memset(state->actions, 0, sizeof state->actions);
  for (int signal = 1; signal < NSIG; ++signal)
    if (all || std::find(std::begin(TrapSignals), std::end(TrapSignals), signal) != std::end(TrapSignals))
      sigaction(signal, nullptr, &state->actions[signal]);
  sigaltstack(nullptr, &state->alternate);
}

void RestoreSignals(const SignalState& state) {
  for (int signal : TrapSignals) sigaction(signal, &state.actions[signal], nullptr);
  sigaltstack(&state.alternate, nullptr);
}

void CheckNoOtherSignalChanged(const SignalState& before) {
  SignalState after;
  SaveSignals(&after, true);
  for (int signal = 1; signal < NSIG; ++signal)
    if (after.actions[signal].sa_handler != before.actions[signal].sa_handler) {
      std::fprintf(stderr, "the program changed the disposition of signal %d\n", signal);
      std::abort();
    }
}

}  // namespace

DialogueRun RunProgram() {
  ResetProgramState();
  Injected.exitJump = &ExitJump;
  static SignalState saved;
  static bool checked = false;
  SaveSignals(&saved, !checked);
  InstallInjectedCalls();

  if (setjmp(ExitJump) == 0) StartProgram();

  RemoveInjectedCalls();
  // Back to the state a harness runs in: in the x87 form an empty register
  // stack and every fault masked (the mode the system starts a process in);
  // in the software form its status cleared.
  ExtResetUnit(0x037F);
  RestoreSignals(saved);
  if (!checked) CheckNoOtherSignalChanged(saved);
  checked = true;
  Injected.exitJump = nullptr;

  DialogueRun run;
  run.exited = Calls.exits == 1;
  run.exitStatus = static_cast<uint16_t>(Calls.exitStatus);
  run.trapped = PendingTraps[0].code != 0;
  run.output = Calls.output;
  run.errorWrites = Calls.errorWrites;
  run.foreignReads = Calls.foreignReads;
  run.reads = Calls.reads;
  run.writes = Calls.writes;
  run.flushes = Calls.flushes;
  return run;
}

std::string DialogueLine(LineKind kind, int32_t stakeNumber) {
  namespace t = transcript;
  switch (kind) {
    case LineKind::Introduction: {
      const std::string all = t::Introduction();
      return all.substr(0, all.find("\r\n") + 2);
    }
    case LineKind::DecimalPoint:
      return t::Line("Attention, dans tout le programme, pour utiliser la virgule, tapez \".\" (le point)");
    case LineKind::Empty: return t::Line("");
    case LineKind::CountPrompt: return t::Line("Combien avez-vous perdu de paris?");
    case LineKind::StakePrompt: return t::StakePrompt(stakeNumber);
    case LineKind::OddsPrompt: return t::OddsPrompt();
    case LineKind::Rejection: return t::Rejection();
    case LineKind::ResultIntro: return t::ResultIntro();
    case LineKind::Result: return "";
    case LineKind::Farewell: return t::Farewell();
  }
  return "";
}

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F'); }

// The result as FormatReal writes it with width 2, 2 decimals, kind 1:
// fixed with two decimals, or from 10^36 on floating with 16 digits (one
// more after a rounding carry) and a 3-digit exponent.
bool IsResultText(const std::string& s) {
  size_t i = 0;
  if (!s.empty() && s[0] == '-') ++i;
  const size_t digits = i;
  while (i < s.size() && IsDigit(s[i])) ++i;
  if (i > digits && s.size() == i + 3 && s[i] == '.' && IsDigit(s[i + 1]) && IsDigit(s[i + 2]))
    return true;
  // Floating: sign position, digit, point, 15 or 16 digits, E, sign, 3 digits.
  if (s.size() < 2 || (s[0] != ' ' && s[0] != '-') || !IsDigit(s[1])) return false;
  if (s.size() != 23 && s.size() != 24) return false;
  const size_t e = s.size() - 5;
  if (s[2] != '.' || s[e] != 'E' || (s[e + 1] != '+' && s[e + 1] != '-')) return false;
  for (size_t j = 3; j < e; ++j)
    if (!IsDigit(s[j])) return false;
  return IsDigit(s[e + 2]) && IsDigit(s[e + 3]) && IsDigit(s[e + 4]);
}

bool StartsWith(const std::string& s, const std::string& head) {
  return s.size() >= head.size() && s.compare(0, head.size(), head) == 0;
}

// The lines the dialogue may write next, after `last` (or at the start).
int32_t NextKinds(bool started, LineKind last, LineKind* out) {
  if (!started) {
    out[0] = LineKind::Introduction;
    return 1;
  }
  switch (last) {
    case LineKind::Introduction: out[0] = LineKind::DecimalPoint; return 1;
    case LineKind::DecimalPoint: out[0] = LineKind::Empty; return 1;
    case LineKind::Empty: out[0] = LineKind::CountPrompt; return 1;
    case LineKind::CountPrompt:
    case LineKind::StakePrompt:
      out[0] = LineKind::StakePrompt;
      out[1] = LineKind::OddsPrompt;
      return 2;
    case LineKind::OddsPrompt:
      out[0] = LineKind::Rejection;
      out[1] = LineKind::ResultIntro;
      return 2;
    case LineKind::Rejection: out[0] = LineKind::ResultIntro; return 1;
    case LineKind::ResultIntro: out[0] = LineKind::Result; return 1;
    case LineKind::Result: out[0] = LineKind::Farewell; return 1;
    case LineKind::Farewell: return 0;
  }
  return 0;
}

struct ReportReader {
  int32_t line = 0;  // report lines read
  std::string location;

  // One complete report line; an error text, or empty.
  std::string Take(const std::string& text, Transcript* t) {
    if (t->reportComplete) return "text after the report's last line";
    if (line == 0) {
      const std::string head = "Runtime error ";
      const size_t at = text.find(" at 0x");
      if (!StartsWith(text, head) || at == std::string::npos || at == head.size())
        return "not a report line: " + text;
      uint32_t code = 0;
      for (size_t i = head.size(); i < at; ++i) {
        if (!IsDigit(text[i]) || code > 65535) return "bad error number: " + text;
        code = code * 10 + static_cast<uint32_t>(text[i] - '0');
      }
      if (text[head.size()] == '0' || code > 65535) return "bad error number: " + text;
      location = text.substr(at + 6);
      if (location.size() != 8) return "location not 8 digits: " + text;
      for (char c : location)
        if (!IsHexDigit(c)) return "location not hexadecimal: " + text;
      t->report = true;
      t->reportCode = code;
    } else if (line == 1) {
      if (text != "  0x" + location) return "second report line differs: " + text;
    } else if (text.empty()) {
      t->reportComplete = true;
    } else {
      if (text.size() != 12 || !StartsWith(text, "  0x")) return "bad frame line: " + text;
      for (size_t i = 4; i < 12; ++i)
        if (!IsHexDigit(text[i])) return "bad frame line: " + text;
      ++t->frameLines;
    }
    ++line;
    return "";
  }
};

}  // namespace

std::string ReadTranscript(const std::string& output, bool cutAllowed, Transcript* t) {
  *t = Transcript{};
  ReportReader report;
  bool started = false;
  LineKind last = LineKind::Introduction;
  size_t at = 0;
  while (at < output.size()) {
    const size_t end = output.find("\r\n", at);
    if (end == std::string::npos) {
      // Bytes without their line end: only a failed or short write leaves them.
      const std::string rest = output.substr(at);
      if (!cutAllowed) return "output ends inside a line: " + rest;
      if (t->report) return "";
      // A cut dialogue line, a cut first report line, or the one behind the
      // other when every write is short.
      LineKind next[2];
      const int32_t n = NextKinds(started, last, next);
      for (size_t split = 0; split <= rest.size(); ++split) {
        const std::string line = rest.substr(0, split);
        if (!StartsWith("Runtime error ", rest.substr(split)) &&
            !StartsWith(rest.substr(split), "Runtime error "))
          continue;
        bool fits = line.empty();
        for (int32_t i = 0; i < n && !fits; ++i)
          fits = next[i] == LineKind::Result ||
                 StartsWith(DialogueLine(next[i], t->stakePrompts + 1), line);
        if (fits) {
          t->cutLine = line;
          return "";
        }
      }
      return "cut line fits no dialogue line: " + rest;
    }
    std::string line = output.substr(at, end - at);
    at = end + 2;

    if (t->report) {
      const std::string problem = report.Take(line, t);
      if (!problem.empty()) return problem;
      continue;
    }
    if (StartsWith(line, "Runtime error ")) {
      const std::string problem = report.Take(line, t);
      if (!problem.empty()) return problem;
      continue;
    }

    LineKind next[2];
    const int32_t n = NextKinds(started, last, next);
    bool matched = false;
    for (int32_t i = 0; i < n && !matched; ++i) {
      if (next[i] == LineKind::Result) {
        matched = IsResultText(line);
        if (matched) t->result = line;
      } else {
        matched = line + "\r\n" == DialogueLine(next[i], t->stakePrompts + 1);
      }
      if (matched) {
        started = true;
        last = next[i];
        t->lines.push_back(last);
        if (last == LineKind::StakePrompt) ++t->stakePrompts;
      }
    }
    if (matched) continue;

    // A line cut by a failed write, and the report right behind it.
    const size_t reportAt = line.find("Runtime error ");
    if (cutAllowed && reportAt != std::string::npos && reportAt > 0) {
      const std::string cut = line.substr(0, reportAt);
      bool fits = false;
      for (int32_t i = 0; i < n && !fits; ++i)
        fits = next[i] == LineKind::Result ||
               StartsWith(DialogueLine(next[i], t->stakePrompts + 1), cut);
      if (fits) {
        t->cutLine = cut;
        const std::string problem = report.Take(line.substr(reportAt), t);
        if (!problem.empty()) return problem;
        continue;
      }
    }
    return "unexpected line " + std::to_string(t->lines.size() + 1) + ": " + line;
  }
  return "";
}
