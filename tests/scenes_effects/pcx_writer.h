// Small PCX pictures for the scene tests: version 5, one 8-bit plane,
// run-length encoded, palette block at the end.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct TestPicture {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;   // width x height, rows top to bottom
  std::vector<uint8_t> palette;  // 768 bytes of 8-bit red, green, blue
};

std::string EncodeTestPcx(const TestPicture& picture);
