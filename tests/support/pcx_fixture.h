// Small PCX files for tests: version 5, 8 bits, one plane, run-length
// encoded, with the 769-byte palette block at the end.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// `pixels` is width x height indices, row by row; `palette` 768 bytes of
// 8-bit red, green, blue (empty: a grey ramp).
std::string MakePcx(int width, int height, const std::vector<uint8_t>& pixels,
                    std::vector<uint8_t> palette = {});
