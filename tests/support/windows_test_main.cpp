// The test entry of the Windows builds.  The C runtime leaves the x87 control
// word to whatever the system set, which may round to a 53-bit significand;
// the conversions are exact only with the 64-bit one the program's start-up
// loads, so every test runs with it (all faults masked, as on Linux).
// Standard output is switched to binary so that the test listing read by
// CTest has plain LF line ends.
#include <fcntl.h>
#include <io.h>
#include <stdio.h>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
  const unsigned short extendedNearestMasked = 0x037F;
  __asm__ volatile("fninit\n\tfldcw %0" : : "m"(extendedNearestMasked));
  _setmode(_fileno(stdout), _O_BINARY);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
