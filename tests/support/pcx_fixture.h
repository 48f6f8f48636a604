// Small PCX files for tests: version 5, 8 bits, one plane, run-length
// encoded, with the 769-byte palette block at the end.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Rows of `stride` bytes (rows.size() a multiple of it) run-length encoded:
// runs of up to 63 equal bytes within a row, a single byte below 0xC0 as is.
std::string EncodePcxRows(const std::vector<uint8_t>& rows, int stride);

// `pixels` is width x height indices, row by row; `palette` 768 bytes of
// 8-bit red, green, blue (empty: a grey ramp).
std::string MakePcx(int width, int height, const std::vector<uint8_t>& pixels,
                    std::vector<uint8_t> palette = {});
