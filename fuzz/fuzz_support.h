// Shared pieces of the fuzz harnesses: reading typed values from the fuzzer's
// bytes, failing with a reason, and the x87 status the conversions leave.
#pragma once

#include <csetjmp>
#include <csignal>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/conversions.h"

// Reports a broken invariant and aborts, which libFuzzer records as a crash
// with the input that caused it.
[[noreturn]] inline void FuzzFail(const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::fputs("invariant broken: ", stderr);
  std::vfprintf(stderr, format, arguments);
  std::fputc('\n', stderr);
  va_end(arguments);
  std::abort();
}

#define FUZZ_CHECK(condition, ...) \
  do {                             \
    if (!(condition)) FuzzFail(__VA_ARGS__); \
  } while (0)

// The fuzzer's bytes taken as a sequence of fields; past the end every field
// reads as zero, so any input is a complete case.
struct FuzzInput {
  const uint8_t* data;
  size_t size;

  uint8_t Byte() {
    if (size == 0) return 0;
    --size;
    return *data++;
  }
  uint16_t Word() { return static_cast<uint16_t>(Byte() | Byte() << 8); }
  uint32_t Long() { return Word() | static_cast<uint32_t>(Word()) << 16; }
  uint64_t Quad() { return Long() | static_cast<uint64_t>(Long()) << 32; }
  // The rest as a text, cut to 255 bytes.
  void Rest(Text* text) {
    TextAssign(text, data, size > TextCapacity ? TextCapacity : static_cast<int32_t>(size));
    data += size;
    size = 0;
  }
};

inline Text TextOf(const char* s) {
  Text t;
  TextAssign(&t, s, static_cast<int32_t>(std::strlen(s)));
  return t;
}

// Printable form of a text for failure messages (bytes outside ASCII as \xNN).
struct Shown {
  char chars[4 * TextCapacity + 3];
  explicit Shown(const Text& t) {
    size_t n = 0;
    chars[n++] = '"';
    for (int32_t i = 0; i < t.length; ++i) {
      const uint8_t c = t.bytes[i];
      if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
        chars[n++] = static_cast<char>(c);
      } else {
        std::snprintf(chars + n, 5, "\\x%02X", c);
        n += 4;
      }
    }
    chars[n++] = '"';
    chars[n] = 0;
  }
};

// The x87 status flags.  A harness runs with every x87 fault masked, so a
// fault the program's control word would trap shows only as a flag.
enum : uint16_t { X87Invalid = 0x01, X87ZeroDivide = 0x04, X87Overflow = 0x08 };

inline void ClearX87Flags() { __asm__ volatile("fnclex"); }

inline uint16_t X87Flags() {
  uint16_t status;
  __asm__ volatile("fnstsw %0" : "=m"(status));
  return status & 0x3F;
}

// Runs `body` under the program's own x87 control word (invalid operation,
// division by zero and overflow trap; 64-bit significand; to nearest) and
// tells whether it trapped.  A trap ends `body` where it stood, as the
// program's trap handling would end the program; the x87 is then
// re-initialised to the harness's masked state.
enum : uint16_t { ProgramControlWord = 0x1332 };

inline sigjmp_buf TrapReturn;

inline void ReturnFromTrap(int) { siglongjmp(TrapReturn, 1); }

template <typename Body>
bool TrapsUnderProgramControlWord(Body body) {
  struct sigaction mine;
  struct sigaction previous;
  std::memset(&mine, 0, sizeof mine);
  mine.sa_handler = ReturnFromTrap;
  sigemptyset(&mine.sa_mask);
  sigaction(SIGFPE, &mine, &previous);
  volatile bool trapped = false;
  if (sigsetjmp(TrapReturn, 1) == 0) {
    const uint16_t word = ProgramControlWord;
    __asm__ volatile("fnclex\n\tfldcw %0" : : "m"(word));
    body();
    __asm__ volatile("fwait" ::: "memory");
  } else {
    trapped = true;
  }
  __asm__ volatile("fninit" ::: "memory", "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)",
                   "st(6)", "st(7)");
  sigaction(SIGFPE, &previous, nullptr);
  return trapped;
}

inline bool SameBits(Extended a, Extended b) {
  const ExtendedBits x = ExtBits(a);
  const ExtendedBits y = ExtBits(b);
  return x.significand == y.significand && x.signAndExponent == y.signAndExponent;
}

inline Extended FromBits(uint16_t signAndExponent, uint64_t significand) {
  union {
    Extended value;
    ExtendedBits bits;
  } view;
  std::memset(&view, 0, sizeof view);
  view.bits.significand = significand;
  view.bits.signAndExponent = signAndExponent;
  return view.value;
}
