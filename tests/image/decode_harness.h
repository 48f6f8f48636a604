// Running the decoder inside the test process: the process exit it would
// take is diverted and reported, with what it wrote to standard output.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

constexpr int kReturned = -1;  // the decoder came back instead of exiting

struct Decoded {
  int exitCode = kReturned;
  std::string out;               // standard output
  std::vector<uint8_t> pixels;   // the buffer, when it was allocated
  std::vector<uint8_t> palette;  // its 768 bytes, when it was allocated
};

// DecodePcxStream on `file`, which stays open for the caller; a failing
// decode's buffers are freed here.
Decoded DecodeStream(FILE* file, int32_t size);
// The same on the bytes of a file held in memory.
Decoded DecodeBytes(const std::string& bytes, int32_t size);
