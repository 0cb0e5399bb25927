// The fixture of the stream suites: the standard streams bound to the
// scripted backend (input 100, output 101, error 102), and helpers to feed
// input and read back what reached each handle.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/conversions.h"
#include "console/stream_internal.h"
#include "console/text_stream.h"
#include "tests/support/extended_values.h"
#include "tests/support/scripted_platform.h"

enum : OsHandle { InputHandle = 100, OutputHandle = 101, ErrorHandle = 102 };

inline Text MakeText(const std::string& s) {
  Text t;
  TextAssign(&t, s.data(), static_cast<int32_t>(s.size()));
  return t;
}

// Distinct bytes, so that a reordering or a lost byte shows.
inline std::string Pattern(int32_t count, int32_t seed = 0) {
  std::string s;
  for (int32_t i = 0; i < count; ++i) s += static_cast<char>('A' + (seed + i) % 26);
  return s;
}

// What reached the handle, over all its writes.
inline std::string Written(OsHandle handle) {
  static uint8_t out[ScriptedByteLimit];
  int32_t n = ScriptedWrittenBytes(handle, out, ScriptedByteLimit);
  return std::string(reinterpret_cast<const char*>(out), n);
}

inline std::vector<int32_t> WriteSizes() {
  std::vector<int32_t> sizes;
  for (int32_t i = 0; i < Record.writeCount; ++i) sizes.push_back(Record.writes[i].count);
  return sizes;
}

// The input not yet consumed: the rest of the buffer, then what the script
// has not delivered yet.
inline std::string Unread(const TextStream& stream) {
  std::string rest(reinterpret_cast<const char*>(stream.data + stream.position),
                   stream.fillLevel - stream.position);
  rest.append(reinterpret_cast<const char*>(Script.input) + Record.inputOffset,
              Script.inputLength - Record.inputOffset);
  return rest;
}

class StreamTest : public ::testing::Test {
 protected:
  void SetUp() override { Rebind(); }

  static void Rebind() {
    ResetScriptedPlatform();
    BindStandardStreams();
  }

  // Input for the reads: `chunk` bytes at most per read (0: as many as
  // asked), or the sizes of the first reads one by one.
  void Feed(const std::string& input, int32_t chunk = 0, std::vector<int32_t> sizes = {}) {
    input_ = input;
    sizes_ = std::move(sizes);
    Script.input = reinterpret_cast<const uint8_t*>(input_.data());
    Script.inputLength = static_cast<int32_t>(input_.size());
    Script.chunkSize = chunk;
    Script.readSizes = sizes_.data();
    Script.readSizeCount = static_cast<int32_t>(sizes_.size());
  }

 private:
  std::string input_;
  std::vector<int32_t> sizes_;
};

// The read sizes every input table runs under: whole blocks, one byte per
// read (every CR LF split across refills), and an odd size.
inline const std::vector<int32_t> ChunkSizes = {0, 1, 3};
