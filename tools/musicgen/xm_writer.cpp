/*
 * Checks a module against the format's limits and serialises it to bytes. WriteXm first runs
 * XmModuleProblem and yields an empty vector if that finds anything, so the Write functions rely
 * on checked counts and ranges. They append to one ByteSink in file order: header, patterns, then
 * each instrument with its sample headers and sample data. SaveFile is a separate step that puts
 * the bytes on disk.
 */
#include "tools/musicgen/xm_writer.h"

#include <cstdio>

namespace {

constexpr uint32_t kHeaderSize = 276;  // counted from offset 60: 20 bytes + 256 orders
// Must match what WriteInstrumentHeader emits: the 33 bytes of the short form, 96 map entries, two
// envelopes of 48 bytes, 14 bytes of counts, indices, flags, vibrato and fadeout, and 22 zeros.
constexpr uint32_t kInstrumentHeaderSize = 263;
constexpr uint32_t kEmptyInstrumentHeaderSize = 33;
constexpr uint32_t kSampleHeaderSize = 40;

struct ByteSink {
  std::vector<uint8_t> bytes;
  void U8(unsigned v) { bytes.push_back(static_cast<uint8_t>(v)); }
  // Low byte first, as the format stores its numbers: 0x0104 becomes 04 01. U32 builds on the same
  // order.
  void U16(unsigned v) { U8(v & 0xFF), U8((v >> 8) & 0xFF); }
  void U32(uint32_t v) { U16(v & 0xFFFF), U16(v >> 16); }
  // Fixed-width text, padded with spaces, never terminated.
  void Text(const std::string& s, size_t width) {
    for (size_t i = 0; i < width; ++i) U8(i < s.size() ? static_cast<uint8_t>(s[i]) : ' ');
  }
  void Zeros(size_t n) { bytes.insert(bytes.end(), n, 0); }
};

uint32_t SampleFrames(const XmSample& s) {
  return static_cast<uint32_t>(s.sixteenBit ? s.frames16.size() : s.frames8.size());
}

// Returns the first broken rule, or an empty string. An envelope without points passes at once,
// because its flags are written as 0 and its indices then have no effect.
std::string EnvelopeProblem(const XmEnvelope& e, unsigned maxValue) {
  if (e.points.size() > 12) return "more than 12 envelope points";
  int count = static_cast<int>(e.points.size());
  if (count == 0) return "";
  if (e.points[0].tick != 0) return "first envelope point not at tick 0";
  for (int i = 0; i < count; ++i) {
    if (e.points[i].value > maxValue) return "envelope value out of range";
    // Ticks must rise strictly, so two points on the same tick are refused.
    if (i > 0 && e.points[i].tick <= e.points[i - 1].tick) return "envelope ticks do not rise";
  }
  if (e.sustain >= count) return "envelope sustain point past the last point";
  // A negative index means absent, so the loop ends must be both set or both negative.
  if ((e.loopStart < 0) != (e.loopEnd < 0)) return "envelope loop needs both ends";
  if (e.loopStart >= 0 && (e.loopStart > e.loopEnd || e.loopEnd >= count))
    return "envelope loop out of range";
  return "";
}

std::string SampleProblem(const XmSample& s) {
  uint32_t frames = SampleFrames(s);
  if (s.volume > 64) return "sample volume above 64";
  // Loop fields of an unlooped sample are not checked, since WriteSampleHeader writes zeros in
  // their place.
  if (s.loop == XmLoop::kNone) return "";
  if (s.loopLength == 0) return "sample loop of length 0";
  // The sum is taken in 64 bits, since a large start plus length could wrap in 32 bits and appear
  // to fit.
  if (uint64_t{s.loopStart} + s.loopLength > frames) return "sample loop past the sample's end";
  return "";
}

std::string InstrumentProblem(const XmInstrument& in) {
  if (in.samples.size() > 16) return "more than 16 samples in an instrument";
  // An instrument without samples skips this check, as its map is never written. Otherwise the
  // default map of zeros sends every note to the first sample.
  for (uint8_t index : in.sampleMap)
    if (!in.samples.empty() && index >= in.samples.size())
      return "sample map names a missing sample";
  for (const XmSample& s : in.samples)
    if (std::string p = SampleProblem(s); !p.empty()) return p;
  if (in.fadeout > 0xFFF) return "fadeout above 0xFFF";
  if (std::string p = EnvelopeProblem(in.volumeEnvelope, 64); !p.empty()) return p;
  return EnvelopeProblem(in.panningEnvelope, 63);
}

std::string PatternProblem(const XmPattern& p, int channels) {
  if (p.rows < 1 || p.rows > 256) return "pattern rows outside 1..256";
  // WritePattern emits the cells in sequence with no row or channel marks, so a wrong count would
  // shift every later cell.
  if (p.cells.size() != static_cast<size_t>(p.rows) * channels)
    return "pattern cell count is not rows x channels";
  size_t packed = 0;
  for (const XmCell& c : p.cells) {
    if (c.note > kXmKeyOff) return "note above key-off";
    if (c.instrument > 128) return "instrument number above 128";
    // Measures with the same PackXmCell that WritePattern uses, so this total equals the size
    // stored in the 16-bit field.
    packed += PackXmCell(c).size();
  }
  if (packed > 0xFFFF) return "packed pattern larger than 65535 bytes";
  return "";
}

std::string HeaderProblem(const XmModule& m) {
  if (m.channels < 1 || m.channels > 32) return "channel count outside 1..32";
  if (m.speed < 1 || m.speed > 31) return "speed outside 1..31";
  if (m.bpm < 32 || m.bpm > 255) return "BPM outside 32..255";
  if (m.orders.empty() || m.orders.size() > 256) return "song length outside 1..256";
  // Comes after the check for an empty order list. The position is an index into the orders, so
  // with 10 orders 9 is the highest allowed.
  if (m.restartPosition < 0 || m.restartPosition >= static_cast<int>(m.orders.size()))
    return "restart position outside the song";
  if (m.patterns.empty() || m.patterns.size() > 256) return "pattern count outside 1..256";
  if (m.instruments.empty() || m.instruments.size() > 128) return "instrument count outside 1..128";
  for (uint8_t order : m.orders)
    if (order >= m.patterns.size()) return "order names a missing pattern";
  return "";
}

void WriteHeader(ByteSink& out, const XmModule& m) {
  out.Text("Extended Module: ", 17);
  out.Text(m.name, 20);
  out.U8(0x1A);
  out.Text(m.tracker, 20);
  out.U16(0x0104);
  // The size counts from this field itself, which sits at offset 17 + 20 + 1 + 20 + 2 = 60.
  out.U32(kHeaderSize);
  out.U16(static_cast<unsigned>(m.orders.size()));
  out.U16(static_cast<unsigned>(m.restartPosition));
  out.U16(static_cast<unsigned>(m.channels));
  out.U16(static_cast<unsigned>(m.patterns.size()));
  out.U16(static_cast<unsigned>(m.instruments.size()));
  out.U16(m.linearFrequencies ? 1 : 0);
  out.U16(static_cast<unsigned>(m.speed));
  out.U16(static_cast<unsigned>(m.bpm));
  // The table is always 256 bytes, whatever the song length, because kHeaderSize is fixed; the
  // length field tells how many entries count.
  for (size_t i = 0; i < 256; ++i) out.U8(i < m.orders.size() ? m.orders[i] : 0);
}

void WritePattern(ByteSink& out, const XmPattern& p) {
  // Packed into a buffer of its own first, because the size goes out ahead of the data.
  std::vector<uint8_t> data;
  for (const XmCell& c : p.cells) {
    std::vector<uint8_t> cell = PackXmCell(c);
    data.insert(data.end(), cell.begin(), cell.end());
  }
  // The pattern header's own length: 4 for this field, 1 for the packing type, 2 for rows and 2
  // for the packed size.
  out.U32(9);
  out.U8(0);
  out.U16(static_cast<unsigned>(p.rows));
  out.U16(static_cast<unsigned>(data.size()));
  out.bytes.insert(out.bytes.end(), data.begin(), data.end());
}

void WriteEnvelopePoints(ByteSink& out, const XmEnvelope& e) {
  // All 12 slots are written, unused ones as zeros, so that the fields after them keep their
  // offsets.
  for (size_t i = 0; i < 12; ++i) {
    XmEnvelopePoint p = i < e.points.size() ? e.points[i] : XmEnvelopePoint{};
    out.U16(p.tick);
    out.U16(p.value);
  }
}

unsigned EnvelopeFlags(const XmEnvelope& e) {
  if (e.points.empty()) return 0;
  // Bit 0 turns the envelope on, bit 1 the sustain point, bit 2 the loop. Sustain without a loop
  // gives 3. These bits tell an absent index, which WriteEnvelopeIndices stores as 0, from a real
  // point 0.
  return 1u | (e.sustain >= 0 ? 2u : 0u) | (e.loopStart >= 0 ? 4u : 0u);
}

void WriteEnvelopeIndices(ByteSink& out, const XmEnvelope& e) {
  out.U8(static_cast<unsigned>(e.sustain < 0 ? 0 : e.sustain));
  out.U8(static_cast<unsigned>(e.loopStart < 0 ? 0 : e.loopStart));
  out.U8(static_cast<unsigned>(e.loopEnd < 0 ? 0 : e.loopEnd));
}

void WriteInstrumentHeader(ByteSink& out, const XmInstrument& in) {
  bool empty = in.samples.empty();
  out.U32(empty ? kEmptyInstrumentHeaderSize : kInstrumentHeaderSize);
  out.Text(in.name, 22);
  out.U8(0);
  out.U16(static_cast<unsigned>(in.samples.size()));
  out.U32(empty ? 0 : kSampleHeaderSize);
  // The short header ends here, after 33 bytes; map, envelopes and vibrato are left out when there
  // are no samples to play.
  if (empty) return;
  for (uint8_t index : in.sampleMap) out.U8(index);
  WriteEnvelopePoints(out, in.volumeEnvelope);
  WriteEnvelopePoints(out, in.panningEnvelope);
  out.U8(static_cast<unsigned>(in.volumeEnvelope.points.size()));
  out.U8(static_cast<unsigned>(in.panningEnvelope.points.size()));
  WriteEnvelopeIndices(out, in.volumeEnvelope);
  WriteEnvelopeIndices(out, in.panningEnvelope);
  out.U8(EnvelopeFlags(in.volumeEnvelope));
  out.U8(EnvelopeFlags(in.panningEnvelope));
  out.U8(in.vibratoType);
  out.U8(in.vibratoSweep);
  out.U8(in.vibratoDepth);
  out.U8(in.vibratoRate);
  out.U16(in.fadeout);
  out.Zeros(22);
}

void WriteSampleHeader(ByteSink& out, const XmSample& s) {
  // The file counts lengths and loop positions in bytes, so 1000 frames of 16-bit sound are stored
  // as 2000.
  uint32_t bytesPerFrame = s.sixteenBit ? 2 : 1;
  bool looped = s.loop != XmLoop::kNone;
  out.U32(SampleFrames(s) * bytesPerFrame);
  out.U32(looped ? s.loopStart * bytesPerFrame : 0);
  out.U32(looped ? s.loopLength * bytesPerFrame : 0);
  out.U8(s.volume);
  out.U8(static_cast<uint8_t>(s.finetune));
  // The low bits hold the loop kind and 0x10 marks 16-bit data, so a forward-looped 16-bit sample
  // gives 0x11.
  out.U8(static_cast<unsigned>(s.loop) | (s.sixteenBit ? 0x10u : 0u));
  out.U8(s.panning);
  out.U8(static_cast<uint8_t>(s.relativeNote));
  out.U8(0);  // reserved; 0xAD would mark a compressed sample
  out.Text(s.name, 22);
}

// Each value is stored as its difference from the one before, modulo 2^16 or 2^8.
void WriteSampleData(ByteSink& out, const XmSample& s) {
  if (s.sixteenBit) {
    uint16_t previous = 0;
    for (int16_t v : s.frames16) {
      // Unsigned arithmetic makes the wrap well defined: frames 100 then -50 are stored as 100 and
      // 65386, which is -150 modulo 65536.
      uint16_t value = static_cast<uint16_t>(v);
      out.U16(static_cast<uint16_t>(value - previous));
      previous = value;
    }
    return;
  }
  uint8_t previous = 0;
  for (int8_t v : s.frames8) {
    uint8_t value = static_cast<uint8_t>(v);
    out.U8(static_cast<uint8_t>(value - previous));
    previous = value;
  }
}

}  // namespace

std::string XmModuleProblem(const XmModule& module) {
  // The header goes first because the pattern check depends on a valid channel count.
  if (std::string p = HeaderProblem(module); !p.empty()) return p;
  for (const XmPattern& pattern : module.patterns)
    if (std::string p = PatternProblem(pattern, module.channels); !p.empty()) return p;
  for (const XmInstrument& instrument : module.instruments)
    if (std::string p = InstrumentProblem(instrument); !p.empty()) return p;
  return "";
}

// Zero fields are dropped and their bits left clear, so they read back as 0. An empty cell is the
// single byte 0x80; note 49 with instrument 1 is 0x83 0x31 0x01. The plain form needs a note below
// 0x80 to be told apart, which the limit of 97 ensures.
std::vector<uint8_t> PackXmCell(const XmCell& c) {
  // The unpacked five-byte form is shorter only when every field is present.
  if (c.note && c.instrument && c.volume && c.effect && c.param)
    return {c.note, c.instrument, c.volume, c.effect, c.param};
  const uint8_t fields[5] = {c.note, c.instrument, c.volume, c.effect, c.param};
  std::vector<uint8_t> packed = {0x80};
  for (int i = 0; i < 5; ++i) {
    if (fields[i] == 0) continue;
    packed[0] = static_cast<uint8_t>(packed[0] | (1u << i));
    packed.push_back(fields[i]);
  }
  return packed;
}

std::vector<uint8_t> WriteXm(const XmModule& module) {
  if (!XmModuleProblem(module).empty()) return {};
  ByteSink out;
  WriteHeader(out, module);
  for (const XmPattern& pattern : module.patterns) WritePattern(out, pattern);
  for (const XmInstrument& instrument : module.instruments) {
    WriteInstrumentHeader(out, instrument);
    // All of an instrument's sample headers precede its sample data, hence two loops, and both
    // must run in the same order.
    for (const XmSample& s : instrument.samples) WriteSampleHeader(out, s);
    for (const XmSample& s : instrument.samples) WriteSampleData(out, s);
  }
  // `bytes` is a member, so without the move it would be copied.
  return std::move(out.bytes);
}

bool SaveFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first so the file is closed even after a short write, and its result counts
  // because buffered bytes may fail only then. A failed save can leave a partial file behind.
  return std::fclose(f) == 0 && written;
}
