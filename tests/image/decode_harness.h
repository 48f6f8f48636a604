// Running the decoder inside the test process on bytes held in memory.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

struct Decoded {
  // "" when the decode succeeded; else the error's F-number ("F003"), with
  // the marker read for F005 ("F005 marker 171"), or the four header fields
  // the header message dumps ("header 10 5 8 0").
  std::string failure;
  std::vector<uint8_t> pixels;   // the buffer, on success
  std::vector<uint8_t> palette;  // its 768 bytes, on success
};

// DecodePcx on `file`, which stays open for the caller.
Decoded DecodeStream(FILE* file, int32_t size);
// The same on the bytes of a file held in memory.
Decoded DecodeBytes(const std::string& bytes, int32_t size);
