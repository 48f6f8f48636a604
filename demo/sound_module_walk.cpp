#include "demo/sound_module_walk.h"

#include <cstring>

namespace {

constexpr char kXmId[] = "Extended Module: ";
constexpr size_t kXmIdLength = 17;
constexpr size_t kHeaderSizeOffset = 60;     // the header size counts from here
constexpr uint32_t kMinHeaderSize = 20;      // up to and including the default BPM
constexpr size_t kPatternHeaderMin = 9;      // length, packing, rows, packed size
constexpr size_t kInstrumentHeaderMin = 29;  // size, name, type, sample count
constexpr size_t kSampleHeaderBytes = 40;    // the player steps 40 bytes per sample header

// The bytes still to walk, all offsets checked against the end.
struct Cursor {
  const uint8_t* bytes;
  uint64_t size;
  uint64_t pos;
};

bool Has(const Cursor& c, uint64_t offset, uint64_t length) {
  return c.pos + offset + length <= c.size;
}

uint32_t U16(const Cursor& c, uint64_t offset) {
  const uint8_t* p = c.bytes + c.pos + offset;
  return uint32_t{p[0]} | uint32_t{p[1]} << 8;
}

uint32_t U32(const Cursor& c, uint64_t offset) { return U16(c, offset) | U16(c, offset + 2) << 16; }

// Cells of one pattern: the syncs it holds. Data that runs out before the
// last cell leaves the remaining cells empty, as the player reads it.
void ScanPattern(const uint8_t* data, uint64_t size, int pattern, uint32_t rows, uint32_t channels,
                 std::vector<SyncPoint>* syncs) {
  uint64_t pos = 0;
  for (uint32_t row = 0; row < rows; ++row) {
    for (uint32_t channel = 0; channel < channels && pos < size; ++channel) {
      uint8_t flags = data[pos] & 0x80 ? data[pos++] : 0x1F;  // unpacked: all five fields
      uint8_t fields[5] = {};
      for (int field = 0; field < 5; ++field)
        if (flags & (1 << field) && pos < size) fields[field] = data[pos++];
      if (fields[3] == kSyncEffect) syncs->push_back({pattern, static_cast<int>(row), fields[4]});
    }
  }
}

bool WalkPatterns(Cursor* c, uint32_t patterns, uint32_t channels, std::vector<SyncPoint>* syncs) {
  for (uint32_t pattern = 0; pattern < patterns; ++pattern) {
    if (!Has(*c, 0, kPatternHeaderMin)) return false;
    uint32_t headerLength = U32(*c, 0);
    uint32_t rows = U16(*c, 5);
    uint32_t packedSize = U16(*c, 7);
    if (!Has(*c, headerLength, packedSize)) return false;
    if (rows == 0) rows = 256;  // the player reads a row count of 0 as 256
    ScanPattern(c->bytes + c->pos + headerLength, packedSize, static_cast<int>(pattern), rows,
                channels, syncs);
    c->pos += headerLength + uint64_t{packedSize};
  }
  return true;
}

// One instrument: its header, its sample headers, then all its sample data.
bool WalkInstrument(Cursor* c) {
  if (!Has(*c, 0, kInstrumentHeaderMin)) return false;
  uint32_t headerSize = U32(*c, 0);
  uint32_t samples = U16(*c, 27);
  // A size below the fixed part would make the player seek backwards and
  // lose every instrument after this one.
  if (headerSize < kInstrumentHeaderMin || !Has(*c, 0, headerSize)) return false;
  c->pos += headerSize;
  if (!Has(*c, 0, uint64_t{samples} * kSampleHeaderBytes)) return false;
  uint64_t dataBytes = 0;
  for (uint32_t s = 0; s < samples; ++s) dataBytes += U32(*c, s * kSampleHeaderBytes);
  c->pos += uint64_t{samples} * kSampleHeaderBytes;
  if (!Has(*c, 0, dataBytes)) return false;
  c->pos += dataBytes;
  return true;
}

}  // namespace

ModuleWalk WalkModule(const uint8_t* bytes, size_t size) {
  ModuleWalk walk{false, {}};
  Cursor c{bytes, size, 0};
  if (!Has(c, 0, kHeaderSizeOffset + 4) || std::memcmp(bytes, kXmId, kXmIdLength) != 0) return walk;
  uint32_t headerSize = U32(c, kHeaderSizeOffset);
  if (headerSize < kMinHeaderSize || !Has(c, kHeaderSizeOffset, headerSize)) return walk;
  uint32_t channels = U16(c, 68);
  uint32_t patterns = U16(c, 70);
  uint32_t instruments = U16(c, 72);
  c.pos = kHeaderSizeOffset + headerSize;
  if (!WalkPatterns(&c, patterns, channels, &walk.syncs)) return walk;
  for (uint32_t i = 0; i < instruments; ++i)
    if (!WalkInstrument(&c)) return walk;
  walk.wellFormed = true;
  return walk;
}
