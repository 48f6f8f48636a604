// Numbers on the tool's command line: decimal digits only, so "09" is nine
// and "010" ten (never octal), with no sign, blanks or anything after them.
#pragma once
#include <cstdint>
#include <string>

// The largest refresh the show can count to.
constexpr long long kLastRefresh = UINT32_MAX;

// True with `*value` when `text` is a decimal number from `low` to `high`;
// otherwise false with `*why` saying what is wrong with it, for a message.
bool ParseDecimal(const std::string& text, long long low, long long high, long long* value,
                  std::string* why);
