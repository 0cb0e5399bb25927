// The x86 decoding that tells a privileged instruction from another cause of
// a general-protection fault, run in the signal handler: each instruction
// placed in the middle of a page and again so that its last byte is the last
// mapped one.  Reading one byte past what the decoding needs faults there,
// and an instruction cut short by the unmapped page is no privileged one.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "platform/posix_trap_x86.h"

namespace {

struct Row {
  const char* name;
  std::vector<uint8_t> bytes;  // what the decoding needs to see, no more
  bool privileged;
};

const Row Rows[] = {
    {"hlt", {0xF4}, true},
    {"cli", {0xFA}, true},
    {"sti", {0xFB}, true},
    {"in al, imm8", {0xE4}, true},
    {"out dx, eax", {0xEF}, true},
    {"insb", {0x6C}, true},
    {"rep outsb", {0xF3, 0x6E}, true},
    {"lock segment operand-size hlt", {0xF0, 0x2E, 0x66, 0xF4}, true},
    {"clts", {0x0F, 0x06}, true},
    {"wbinvd", {0x0F, 0x09}, true},
    {"mov cr0", {0x0F, 0x22}, true},
    {"mov from dr7", {0x0F, 0x21}, true},
    {"wrmsr", {0x0F, 0x30}, true},
    {"rdmsr", {0x0F, 0x32}, true},
    {"rdtsc", {0x0F, 0x31}, true},
    {"lldt ax", {0x0F, 0x00, 0xD0}, true},
    {"ltr [eax]", {0x0F, 0x00, 0x18}, true},
    {"sldt ax", {0x0F, 0x00, 0xC0}, false},
    {"lgdt [eax]", {0x0F, 0x01, 0x10}, true},
    {"lidt [eax]", {0x0F, 0x01, 0x18}, true},
    {"invlpg [eax]", {0x0F, 0x01, 0x38}, true},
    {"swapgs", {0x0F, 0x01, 0xF8}, true},
    {"xgetbv", {0x0F, 0x01, 0xD0}, false},
    {"sgdt [eax]", {0x0F, 0x01, 0x00}, false},
    {"syscall", {0x0F, 0x05}, false},
    {"ud2", {0x0F, 0x0B}, false},
    {"mov eax, [eax]", {0x8B}, false},
    {"nop", {0x90}, false},
#if defined(__x86_64__)
    {"rex.w mov cr0", {0x48, 0x0F, 0x22}, true},
#endif
};

// Two pages of which only the first stays mapped.
class PageEdge : public ::testing::Test {
 protected:
  void SetUp() override {
    page_ = static_cast<size_t>(sysconf(_SC_PAGESIZE));
    void* area = mmap(nullptr, 2 * page_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(area, MAP_FAILED);
    base_ = static_cast<uint8_t*>(area);
    ASSERT_EQ(munmap(base_ + page_, page_), 0);
  }
  void TearDown() override { munmap(base_, page_); }

  // The bytes placed so that the last of them is the last mapped byte.
  uintptr_t AtEnd(const std::vector<uint8_t>& bytes) {
    uint8_t* start = base_ + page_ - bytes.size();
    memcpy(start, bytes.data(), bytes.size());
    return reinterpret_cast<uintptr_t>(start);
  }

  size_t page_ = 0;
  uint8_t* base_ = nullptr;
};

TEST_F(PageEdge, EachInstructionIsToldApartReadingNoMoreThanItNeeds) {
  for (const Row& row : Rows) {
    SCOPED_TRACE(row.name);
    memset(base_, 0x90, page_);  // what follows in the middle of the page
    memcpy(base_ + 64, row.bytes.data(), row.bytes.size());
    EXPECT_EQ(IsPrivilegedInstruction(reinterpret_cast<uintptr_t>(base_ + 64)), row.privileged);
    EXPECT_EQ(IsPrivilegedInstruction(AtEnd(row.bytes)), row.privileged);
  }
}

TEST_F(PageEdge, AnInstructionCutShortByTheUnmappedPageIsNotPrivileged) {
  const std::vector<uint8_t> cut[] = {
      {0x0F},        // the second opcode byte is not there
      {0x0F, 0x01},  // nor the ModRM byte
      {0x0F, 0x00},
      {0xF3},        // nor the opcode after a prefix
      {0x66, 0x2E, 0xF0},
  };
  for (const std::vector<uint8_t>& bytes : cut) EXPECT_FALSE(IsPrivilegedInstruction(AtEnd(bytes)));
  EXPECT_FALSE(IsPrivilegedInstruction(reinterpret_cast<uintptr_t>(base_ + page_)));
}

TEST_F(PageEdge, PrefixesBeyondTheLongestInstructionLeaveNoRoomForAnOpcode) {
  // Fourteen prefixes and HLT are fifteen bytes: still one instruction.
  std::vector<uint8_t> longest(14, 0x66);
  longest.push_back(0xF4);
  EXPECT_TRUE(IsPrivilegedInstruction(AtEnd(longest)));
  std::vector<uint8_t> tooLong(15, 0x66);
  tooLong.push_back(0xF4);
  EXPECT_FALSE(IsPrivilegedInstruction(AtEnd(tooLong)));
}

}  // namespace
