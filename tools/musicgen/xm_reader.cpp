/*
 * Parses a module's header, order table and patterns into an XmReading. ReadXm moves one Cursor
 * through the bytes, using the stored header sizes to jump to the next block, and ReadPattern
 * fills the cells through ReadCell. On failure `problem` is set and the module may be partly
 * filled, so check it first.
 */
#include "tools/musicgen/xm_reader.h"

namespace {

// Reading past the end yields 0 and sets `failed` for good, so callers can read several fields and
// test once afterwards.
struct Cursor {
  const std::vector<uint8_t>& bytes;
  size_t at = 0;
  bool failed = false;
  unsigned U8() {
    if (at >= bytes.size()) return failed = true, 0;
    return bytes[at++];
  }
  unsigned U16() { return U8() | U8() << 8; }
  uint32_t U32() { return U16() | static_cast<uint32_t>(U16()) << 16; }
};

// One cell in either the packed form (first byte with bit 7 set, its low
// bits naming the fields that follow) or the plain five bytes.
XmCell ReadCell(Cursor& c) {
  unsigned first = c.U8();
  uint8_t fields[5] = {};
  // In the plain form the first byte is already the note, so the loop starts at field 1. Packed
  // 0x83 0x31 0x01 gives note 49, instrument 1.
  unsigned present = first & 0x80 ? first : 0x1F;
  int next = 0;
  if (!(first & 0x80)) fields[next++] = static_cast<uint8_t>(first);
  for (int i = next; i < 5; ++i)
    if (present & (1u << i)) fields[i] = static_cast<uint8_t>(c.U8());
  return {fields[0], fields[1], fields[2], fields[3], fields[4]};
}

bool ReadPattern(Cursor& c, int channels, XmPattern* pattern) {
  size_t start = c.at;
  uint32_t headerLength = c.U32();
  c.U8();
  pattern->rows = static_cast<int>(c.U16());
  unsigned packedSize = c.U16();
  c.at = start + headerLength;
  size_t end = c.at + packedSize;
  if (packedSize == 0) pattern->rows = 64;
  pattern->cells.assign(static_cast<size_t>(pattern->rows) * channels, XmCell{});
  if (packedSize == 0) return !c.failed;
  for (XmCell& cell : pattern->cells) cell = ReadCell(c);
  // The cells must use up exactly the announced packed size.
  return !c.failed && c.at == end;
}

}  // namespace

XmReading ReadXm(const std::vector<uint8_t>& bytes) {
  XmReading r;
  static const char kId[] = "Extended Module: ";
  // 80 bytes cover the fixed fields up to the order table: 60 + 4 + 8 x 2.
  if (bytes.size() < 80 || std::string(bytes.begin(), bytes.begin() + 17) != kId)
    return r.problem = "not an Extended Module", r;
  Cursor c{bytes, 60};
  uint32_t headerSize = c.U32();
  XmModule& m = r.module;
  unsigned length = c.U16();
  m.restartPosition = static_cast<int>(c.U16());
  m.channels = static_cast<int>(c.U16());
  unsigned patterns = c.U16();
  c.U16();  // instruments
  m.linearFrequencies = c.U16() & 1;
  m.speed = static_cast<int>(c.U16());
  m.bpm = static_cast<int>(c.U16());
  for (unsigned i = 0; i < length && i < 256; ++i) m.orders.push_back(static_cast<uint8_t>(c.U8()));
  c.at = 60 + headerSize;
  m.patterns.resize(patterns);
  for (XmPattern& p : m.patterns)
    if (!ReadPattern(c, m.channels, &p)) return r.problem = "pattern data ends early", r;
  for (uint8_t order : m.orders)
    if (order >= m.patterns.size()) return r.problem = "order names a missing pattern", r;
  return r;
}
