// Numbers stored low byte first, as the WAV and PCX headers hold them.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// The `count` bytes (1 to 4) of `bytes` from `at` on, low byte first.
uint32_t LittleEndian(const std::string& bytes, size_t at, int count);
