// A tiny XM module for the sound tests: two channels, one pattern of eight
// rows, one instrument with one synthesised, looped sample. It plays a note
// at row 0 and holds a sync command at row 4.
#pragma once
#include <cstddef>
#include <string>
#include <vector>

constexpr unsigned kFixtureSyncArgument = 0x42;
constexpr int kFixtureSyncRow = 4;

struct XmFixture {
  std::string bytes;
  // Where each part of the structure ends, in file order: the header, the
  // pattern header, the pattern data, the instrument header, the sample
  // header (the sample data then runs to the end of the file).
  size_t headerEnd, patternHeaderEnd, patternEnd, instrumentEnd, sampleHeaderEnd;
};

// `rows` rows of pattern data, at least 5; speed 3, 125 BPM.
XmFixture BuildXmFixture(int rows = 8);
