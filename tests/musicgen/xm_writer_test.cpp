// The XM writer checked through libxmp: what it writes is what a player reads.
#include "tools/musicgen/xm_writer.h"

#include <gtest/gtest.h>
#include <xmp.h>

#include <cstring>

namespace {

constexpr int kXmpNoteOffset = 12;  // libxmp counts notes from C-(-1)
constexpr int kXmpKeyOff = 129;

XmCell Cell(uint8_t note, uint8_t instrument, uint8_t volume, uint8_t effect, uint8_t param) {
  return {note, instrument, volume, effect, param};
}

// Lays the leading cells out row by row from row 0 and leaves the rest empty: with 4 channels,
// leading cell 5 is row 1, channel 1. There must be no more leading cells than rows * channels, or
// the copy runs past the end.
XmPattern Pattern(int rows, int channels, const std::vector<XmCell>& leading) {
  XmPattern p{rows, std::vector<XmCell>(static_cast<size_t>(rows) * channels)};
  std::copy(leading.begin(), leading.end(), p.cells.begin());
  return p;
}

// The relative note, volume and panning are fixed here because InstrumentsAndEnvelopesReadBack
// expects exactly these numbers.
XmSample Sample16(std::vector<int16_t> frames, XmLoop loop, uint32_t start, uint32_t length) {
  XmSample s;
  s.name = "s16";
  s.frames16 = std::move(frames);
  s.loop = loop, s.loopStart = start, s.loopLength = length;
  s.relativeNote = -5;
  s.volume = 40;
  s.panning = 60;
  return s;
}

XmSample Sample8(std::vector<int8_t> frames, XmLoop loop, uint32_t start, uint32_t length) {
  XmSample s;
  s.name = "s8";
  s.sixteenBit = false;
  s.frames8 = std::move(frames);
  s.loop = loop, s.loopStart = start, s.loopLength = length;
  s.finetune = -16;
  return s;
}

// Three patterns of unusual lengths, four instruments covering 16-bit and
// 8-bit data, both loop kinds, no loop, envelopes and an empty instrument.
XmModule SmallModule() {
  // The tests below repeat these values as literals, and the spoiled modules rely on their sizes,
  // so a change here has to be carried into both.
  XmModule m;
  m.name = "round trip";
  m.channels = 4;
  m.speed = 5;
  m.bpm = 140;
  m.orders = {0, 2, 1, 2};
  m.restartPosition = 1;
  m.patterns.push_back(Pattern(1, 4, {Cell(49, 1, 0x50, 0x0F, 0x80)}));
  // The first four cells fill row 0; the last two fall on row 1, channels 0 and 1. They cover a
  // key-off, the lowest and highest notes, a volume-column slide and a parameter without an
  // effect.
  m.patterns.push_back(
      Pattern(17, 4,
              {Cell(0, 0, 0, 0, 0), Cell(kXmKeyOff, 0, 0, 0, 0), Cell(1, 2, 0, 0, 0),
               Cell(96, 3, 0x10, 0x14, 4), Cell(0, 0, 0x71, 0, 0), Cell(0, 0, 0, 0, 0x37)}));
  m.patterns.push_back(Pattern(64, 4, {}));
  XmInstrument a;
  a.name = "forward";
  // The step from 32767 to -32767 is -65534, which wraps to 2 in 16 bits, so the delta coding is
  // tested on overflow. The loop covers frames 2 to 5 of 8, leaving a tail after it.
  a.samples.push_back(Sample16({0, 1000, -1000, 32767, -32767, 5, 6, 7}, XmLoop::kForward, 2, 4));
  // After the points come the sustain point and the loop's first and last points, as indices into
  // the list; -1, as in the panning envelope, means there is none.
  a.volumeEnvelope = {{{0, 0}, {3, 64}, {10, 32}, {20, 0}}, 2, 1, 2};
  a.panningEnvelope = {{{0, 32}, {8, 63}}, -1, -1, -1};
  a.fadeout = 0x321;
  a.vibratoSweep = 40, a.vibratoDepth = 6, a.vibratoRate = 10;
  XmInstrument b;
  b.name = "ping-pong";
  // From 127 to -128 the difference is -255, which wraps to 1 in 8 bits. The loop covers frames 1
  // to 6.
  b.samples.push_back(Sample8({0, 127, -128, 64, -64, 1, 2, 3, 4, 5}, XmLoop::kPingPong, 1, 6));
  XmInstrument c;
  c.name = "two samples";
  c.samples.push_back(Sample16({-5, -4, -3, -2, -1}, XmLoop::kNone, 0, 0));
  c.samples.push_back(Sample8({9, 8, 7}, XmLoop::kNone, 0, 0));
  // Notes 48 to 95 use the second sample, while the lower ones keep the map's default, the first.
  for (int note = 48; note < 96; ++note) c.sampleMap[note] = 1;
  XmInstrument d;
  d.name = "empty";
  m.instruments = {a, b, c, d};
  return m;
}

// Owns a libxmp context and the module loaded into it. The module pointer refers to data held by
// the context and stays null when loading fails, so tests assert result before following it.
struct Loaded {
  xmp_context context = xmp_create_context();
  xmp_module* module = nullptr;
  int result = 0;
  explicit Loaded(const std::vector<uint8_t>& bytes) {
    result = xmp_load_module_from_memory(context, bytes.data(), static_cast<long>(bytes.size()));
    xmp_module_info info;
    if (result == 0) xmp_get_module_info(context, &info), module = info.mod;
  }
  ~Loaded() {
    // Only a successful load leaves a module to release; the context is freed either way.
    if (result == 0) xmp_release_module(context);
    xmp_free_context(context);
  }
  // libxmp keeps each channel of a pattern as a separate track, so the pattern gives the track's
  // number and the row is looked up within that track.
  const xmp_event& Event(int pattern, int channel, int row) const {
    return module->xxt[module->xxp[pattern]->index[channel]]->event[row];
  }
};

class XmRoundTrip : public ::testing::Test {
 protected:
  // The three members are initialised in the order they are declared, and each is built from the
  // one before, so they cannot be reordered.
  XmModule written = SmallModule();
  std::vector<uint8_t> bytes = WriteXm(written);
  Loaded loaded{bytes};
};

TEST_F(XmRoundTrip, HeaderAndOrdersReadBack) {
  ASSERT_EQ(loaded.result, 0);
  const xmp_module& m = *loaded.module;
  EXPECT_EQ(m.len, 4);
  EXPECT_EQ(m.rst, 1);
  EXPECT_EQ(m.chn, 4);
  EXPECT_EQ(m.pat, 3 + 1);  // libxmp appends one empty pattern of its own
  EXPECT_EQ(m.ins, 4);
  EXPECT_EQ(m.spd, 5);
  EXPECT_EQ(m.bpm, 140);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(m.xxo[i], written.orders[i]) << "order " << i;
  EXPECT_EQ(m.xxp[0]->rows, 1);
  EXPECT_EQ(m.xxp[1]->rows, 17);
  EXPECT_EQ(m.xxp[2]->rows, 64);
}

TEST_F(XmRoundTrip, FileLayout) {
  ASSERT_GT(bytes.size(), 336u);
  // The 17 characters of the file's signature are followed by a 20-byte name field, which puts the
  // 0x1A marker at 37.
  EXPECT_EQ(std::memcmp(bytes.data(), "Extended Module: round trip", 27), 0);
  EXPECT_EQ(bytes[37], 0x1A);
  EXPECT_EQ(bytes[58] | bytes[59] << 8, 0x0104);
  // The header size counts from its own offset, 60, and covers 20 bytes of fields and the 256
  // orders. 60 + 276 = 336 is therefore where the first pattern header starts.
  EXPECT_EQ(bytes[60] | bytes[61] << 8, 276);
  EXPECT_EQ(bytes[74] & 1, 1) << "linear frequency table";
  // The first pattern header follows the 256-entry order table.
  EXPECT_EQ(bytes[336], 9);
  // The row count comes after the pattern header's 4-byte length and 1-byte packing type: 336 + 5
  // = 341.
  EXPECT_EQ(bytes[341], 1) << "rows of pattern 0";
}

TEST_F(XmRoundTrip, NotesAndEffectsReadBack) {
  ASSERT_EQ(loaded.result, 0);
  struct Expected {
    int pattern, channel, row, note, instrument, volume, effect, param;
  };
  // libxmp stores volumes as 1 + the set volume and 0 for none.
  const Expected cases[] = {
      {0, 0, 0, 49 + kXmpNoteOffset, 1, 65, 0x0F, 0x80},
      {1, 1, 0, kXmpKeyOff, 0, 0, 0, 0},
      {1, 2, 0, 1 + kXmpNoteOffset, 2, 0, 0, 0},
      {1, 3, 0, 96 + kXmpNoteOffset, 3, 1, 0x14, 4},
      {1, 1, 1, 0, 0, 0, 0, 0x37},
      {2, 3, 63, 0, 0, 0, 0, 0},
  };
  for (const Expected& e : cases) {
    const xmp_event& ev = loaded.Event(e.pattern, e.channel, e.row);
    SCOPED_TRACE(testing::Message()
                 << "pattern " << e.pattern << " channel " << e.channel << " row " << e.row);
    EXPECT_EQ(ev.note, e.note);
    EXPECT_EQ(ev.ins, e.instrument);
    // Volume column 0x50 sets volume 64 and reads back as 65; 0x10 sets volume 0 and reads back as
    // 1, which keeps it apart from no volume at all.
    EXPECT_EQ(ev.vol, e.volume);
    EXPECT_EQ(ev.fxt, e.effect);
    EXPECT_EQ(ev.fxp, e.param);
  }
  EXPECT_NE(loaded.Event(1, 0, 1).f2t, 0) << "the volume-column slide becomes a second effect";
}

TEST_F(XmRoundTrip, InstrumentsAndEnvelopesReadBack) {
  ASSERT_EQ(loaded.result, 0);
  const xmp_instrument& a = loaded.module->xxi[0];
  EXPECT_STREQ(a.name, "forward");
  EXPECT_EQ(a.nsm, 1);
  EXPECT_EQ(a.rls, 0x321 * 2);  // libxmp keeps fadeout doubled
  EXPECT_EQ(a.aei.flg, XMP_ENVELOPE_ON | XMP_ENVELOPE_SUS | XMP_ENVELOPE_LOOP);
  EXPECT_EQ(a.aei.npt, 4);
  EXPECT_EQ(a.aei.sus, 2);
  EXPECT_EQ(a.aei.lps, 1);
  EXPECT_EQ(a.aei.lpe, 2);
  const short points[8] = {0, 0, 3, 64, 10, 32, 20, 0};
  // The data holds tick and value in turn, so four points take eight entries.
  for (int i = 0; i < 8; ++i) EXPECT_EQ(a.aei.data[i], points[i]) << "envelope value " << i;
  EXPECT_EQ(a.pei.flg, XMP_ENVELOPE_ON);
  EXPECT_EQ(a.pei.npt, 2);
  EXPECT_EQ(a.sub[0].xpo, -5);
  EXPECT_EQ(a.sub[0].vol, 40);
  EXPECT_EQ(a.sub[0].pan, 60);
  EXPECT_EQ(loaded.module->xxi[1].aei.flg & XMP_ENVELOPE_ON, 0);
  const xmp_instrument& c = loaded.module->xxi[2];
  ASSERT_EQ(c.nsm, 2);
  EXPECT_EQ(c.map[30].ins, 0);
  EXPECT_EQ(c.map[60].ins, 1);
  EXPECT_EQ(loaded.module->xxi[3].nsm, 0);
}

TEST_F(XmRoundTrip, SamplesAndLoopsReadBack) {
  ASSERT_EQ(loaded.result, 0);
  // libxmp numbers samples across all instruments: one each from the first two, two from the third
  // and none from the empty one.
  ASSERT_EQ(loaded.module->smp, 4);
  struct Expected {
    int length, loopStart, loopEnd, flags;
  };
  // The loop end is start plus length, one past the last looped frame: 2 + 4 = 6 and 1 + 6 = 7.
  const Expected cases[] = {
      {8, 2, 6, XMP_SAMPLE_16BIT | XMP_SAMPLE_LOOP},
      {10, 1, 7, XMP_SAMPLE_LOOP | XMP_SAMPLE_LOOP_BIDIR},
      {5, 0, 0, XMP_SAMPLE_16BIT},
      {3, 0, 0, 0},
  };
  for (int i = 0; i < 4; ++i) {
    const xmp_sample& s = loaded.module->xxs[i];
    SCOPED_TRACE(testing::Message() << "sample " << i);
    EXPECT_EQ(s.len, cases[i].length);
    EXPECT_EQ(s.flg, cases[i].flags);
    if (cases[i].flags & XMP_SAMPLE_LOOP) {
      EXPECT_EQ(s.lps, cases[i].loopStart);
      EXPECT_EQ(s.lpe, cases[i].loopEnd);
    }
  }
  // The delta coding decodes to the written values, including both extremes
  // and the wrap-around of the differences (libxmp may rewrite frames past a
  // loop's end, so only frames up to it are compared).
  const int16_t* s16 = reinterpret_cast<const int16_t*>(loaded.module->xxs[0].data);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(s16[i], written.instruments[0].samples[0].frames16[i]) << i;
  const int8_t* s8 = reinterpret_cast<const int8_t*>(loaded.module->xxs[1].data);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(s8[i], written.instruments[1].samples[0].frames8[i]) << i;
  const int16_t* plain = reinterpret_cast<const int16_t*>(loaded.module->xxs[2].data);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(plain[i], -5 + i) << i;
}

// In the flag byte, bit 7 marks a packed cell and bits 0 to 4 say which of note, instrument,
// volume, effect and parameter follow: 0x86 is 0x80 + 2 + 4, instrument and volume. A cell with
// all five fields set is written without a flag byte; its first byte is then a note, at most 97,
// so bit 7 is clear.
TEST(XmCellPacking, FieldsFollowTheFlagByte) {
  struct Case {
    XmCell cell;
    std::vector<uint8_t> bytes;
  };
  const Case cases[] = {
      {Cell(0, 0, 0, 0, 0), {0x80}},
      {Cell(49, 0, 0, 0, 0), {0x81, 49}},
      {Cell(0, 3, 0x40, 0, 0), {0x86, 3, 0x40}},
      {Cell(0, 0, 0, 0x0F, 0), {0x88, 0x0F}},
      {Cell(0, 0, 0, 0, 0x37), {0x90, 0x37}},
      {Cell(97, 1, 0x50, 0x0C, 0), {0x8F, 97, 1, 0x50, 0x0C}},
      {Cell(49, 1, 0x50, 0x0C, 0x20), {49, 1, 0x50, 0x0C, 0x20}},
  };
  for (const Case& c : cases) EXPECT_EQ(PackXmCell(c.cell), c.bytes);
}

// Each case makes one change to a fresh SmallModule, often just past a limit: order 3 with
// patterns 0 to 2, restart 4 with 4 orders, or a loop from 2 of length 7 in 8 frames. Setting the
// third envelope tick to 3 makes it equal to the second, so ticks have to rise strictly.
TEST(XmModuleProblems, InvalidModulesAreNotWritten) {
  struct Case {
    const char* what;
    void (*spoil)(XmModule&);
  };
  const Case cases[] = {
      {"no orders", [](XmModule& m) { m.orders.clear(); }},
      {"order past the patterns", [](XmModule& m) { m.orders[0] = 3; }},
      {"restart past the end", [](XmModule& m) { m.restartPosition = 4; }},
      {"speed 32", [](XmModule& m) { m.speed = 32; }},
      {"BPM 31", [](XmModule& m) { m.bpm = 31; }},
      {"33 channels", [](XmModule& m) { m.channels = 33; }},
      {"pattern of 0 rows", [](XmModule& m) { m.patterns[0].rows = 0; }},
      {"cells short of rows x channels", [](XmModule& m) { m.patterns[1].cells.pop_back(); }},
      {"note above key-off", [](XmModule& m) { m.patterns[0].cells[1].note = 98; }},
      {"loop past the end", [](XmModule& m) { m.instruments[0].samples[0].loopLength = 7; }},
      {"loop of no length", [](XmModule& m) { m.instruments[1].samples[0].loopLength = 0; }},
      {"envelope not starting at 0",
       [](XmModule& m) { m.instruments[0].volumeEnvelope.points[0].tick = 1; }},
      {"envelope ticks falling",
       [](XmModule& m) { m.instruments[0].volumeEnvelope.points[2].tick = 3; }},
      {"envelope value 65",
       [](XmModule& m) { m.instruments[0].volumeEnvelope.points[1].value = 65; }},
      {"sustain past the points", [](XmModule& m) { m.instruments[0].volumeEnvelope.sustain = 4; }},
      {"13 envelope points",
       [](XmModule& m) { m.instruments[0].volumeEnvelope.points.resize(13); }},
      {"17 samples",
       [](XmModule& m) { m.instruments[2].samples.resize(17, m.instruments[2].samples[0]); }},
      {"map names a missing sample", [](XmModule& m) { m.instruments[2].sampleMap[10] = 2; }},
      {"no instruments", [](XmModule& m) { m.instruments.clear(); }},
  };
  // Without a valid starting point, every case below could be rejected for a reason other than its
  // own change.
  ASSERT_EQ(XmModuleProblem(SmallModule()), "");
  for (const Case& c : cases) {
    XmModule m = SmallModule();
    c.spoil(m);
    EXPECT_NE(XmModuleProblem(m), "") << c.what;
    // A rejected module gives no bytes at all, not a partial file.
    EXPECT_TRUE(WriteXm(m).empty()) << c.what;
  }
}

}  // namespace
