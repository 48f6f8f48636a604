/*
 * Writes a small XM module into a string, part by part in file order, with numbers stored low byte
 * first and text padded with spaces to a fixed width. BuildXmFixture notes the length after each
 * part, so a test can cut or change the module at a known boundary. Nothing in it is random: the
 * same row count gives the same bytes.
 */
#include "tests/sound/xm_fixture.h"

#include <cmath>
#include <cstdint>

namespace {

// Writing 0x0104 in two bytes gives 04 01.
void Put(std::string* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(static_cast<char>(value >> (8 * i)));
}

void PutText(std::string* out, const std::string& text, size_t width) {
  std::string field = text.substr(0, width);
  field.resize(width, ' ');
  *out += field;
}

void Header(std::string* out) {
  *out += "Extended Module: ";
  PutText(out, "sound fixture", 20);
  out->push_back(0x1A);
  PutText(out, "fixture writer", 20);
  Put(out, 0x0104, 2);
  // The header size counts from this field on: 4 bytes for itself, 16 for the eight two-byte
  // fields and 256 for the order table.
  Put(out, 276, 4);
  Put(out, 1, 2);          // song length
  Put(out, 0, 2);          // restart position
  Put(out, 2, 2);          // channels
  Put(out, 1, 2);          // patterns
  Put(out, 1, 2);          // instruments
  Put(out, 1, 2);          // linear frequencies
  Put(out, 3, 2);          // speed
  Put(out, 125, 2);        // BPM
  out->append(256, '\0');  // order table: pattern 0
}

// Each row holds two packed cells, one per channel. A byte with its top bit set is a mask of the
// fields that follow: 0x83 announces note and instrument, 0x98 effect and parameter, 0x80 an empty
// cell. Eight rows take 4 + 4 + 6 * 2 = 20 bytes. With fewer than five rows the sync row is never
// reached.
std::string PatternData(int rows) {
  std::string cells;
  for (int row = 0; row < rows; ++row) {
    if (row == 0) {
      cells += "\x83";  // note and instrument
      // Notes count from 1 for C-0, so 49 is C-4.
      cells.push_back(49);
      cells.push_back(1);
    } else {
      cells += "\x80";
    }
    if (row == kFixtureSyncRow) {
      cells += "\x98";  // effect and parameter
      cells.push_back(32);
      cells.push_back(static_cast<char>(kFixtureSyncArgument));
    } else {
      cells += "\x80";
    }
  }
  return cells;
}

// One cycle of a sine, 8-bit, delta-encoded.
std::string SampleData(int frames) {
  std::string data;
  int8_t previous = 0;
  for (int i = 0; i < frames; ++i) {
    // Only the change from the previous value is stored: the sine starts 0, 2, 5, so the bytes
    // start 0, 2, 3. The player gets the wave back by adding them up.
    auto value = static_cast<int8_t>(std::lround(100.0 * std::sin(2.0 * M_PI * i / frames)));
    data.push_back(static_cast<char>(static_cast<int8_t>(value - previous)));
    previous = value;
  }
  return data;
}

void Instrument(std::string* out) {
  size_t start = out->size();
  Put(out, 263, 4);
  PutText(out, "sine", 22);
  out->push_back(0);               // type
  Put(out, 1, 2);                  // samples
  Put(out, 40, 4);                 // sample header size
  // The fields above fill 33 bytes; resizing from `start` pads with zeros to exactly the size
  // announced in the first field.
  out->resize(start + 263, '\0');  // sample map, no envelopes, no vibrato, no fadeout
}

void SampleHeader(std::string* out, int frames) {
  Put(out, static_cast<uint32_t>(frames), 4);  // length
  Put(out, 0, 4);                              // loop start
  // The loop spans the whole sample, which is one full cycle, so the tone repeats without a jump.
  Put(out, static_cast<uint32_t>(frames), 4);  // loop length
  out->push_back(48);                          // volume
  out->push_back(0);                           // finetune
  out->push_back(1);                           // forward loop, 8-bit
  out->push_back(static_cast<char>(128));      // panning
  out->push_back(36);                          // relative note: C-4 sounds as C-7
  out->push_back(0);                           // reserved
  PutText(out, "sine", 22);
}

}  // namespace

XmFixture BuildXmFixture(int rows) {
  constexpr int kSampleFrames = 256;
  XmFixture f;
  Header(&f.bytes);
  f.headerEnd = f.bytes.size();
  std::string cells = PatternData(rows);
  // The pattern header's length includes this field: 4 + 1 + 2 + 2 = 9.
  Put(&f.bytes, 9, 4);
  f.bytes.push_back(0);
  Put(&f.bytes, static_cast<uint32_t>(rows), 2);
  Put(&f.bytes, static_cast<uint32_t>(cells.size()), 2);
  f.patternHeaderEnd = f.bytes.size();
  f.bytes += cells;
  f.patternEnd = f.bytes.size();
  Instrument(&f.bytes);
  f.instrumentEnd = f.bytes.size();
  SampleHeader(&f.bytes, kSampleFrames);
  f.sampleHeaderEnd = f.bytes.size();
  f.bytes += SampleData(kSampleFrames);
  return f;
}
