/*
 * Works from the highest byte down: 34 12 gives 0x12, then 0x1234.
 */
#include "tests/support/little_endian.h"

uint32_t LittleEndian(const std::string& bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = count - 1; i >= 0; --i)
    value = value << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
  return value;
}
