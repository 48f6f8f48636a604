// The Extended Module as plain records: what the writer turns into bytes.
// Counts and positions are in frames and rows; the writer converts them to
// the file's byte-based fields.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

enum class XmLoop : uint8_t { kNone = 0, kForward = 1, kPingPong = 2 };

struct XmSample {
  std::string name;
  bool sixteenBit = true;
  std::vector<int16_t> frames16;  // used when sixteenBit
  std::vector<int8_t> frames8;    // used otherwise
  uint32_t loopStart = 0;         // in frames
  uint32_t loopLength = 0;        // in frames; 0 with kNone
  XmLoop loop = XmLoop::kNone;
  uint8_t volume = 64;      // 0..64
  int8_t finetune = 0;      // 1/128 semitone
  uint8_t panning = 128;    // 0..255, 128 = centre
  int8_t relativeNote = 0;  // semitones added to the played note
};

struct XmEnvelopePoint {
  uint16_t tick = 0;
  uint16_t value = 0;  // 0..64 for volume, 0..63 for panning
};

// No points: the envelope is off. -1 marks an absent sustain point or loop.
struct XmEnvelope {
  std::vector<XmEnvelopePoint> points;
  int sustain = -1;
  int loopStart = -1;
  int loopEnd = -1;
};

struct XmInstrument {
  std::string name;
  std::vector<XmSample> samples;        // 0..16
  std::array<uint8_t, 96> sampleMap{};  // per note 1..96, index into samples
  XmEnvelope volumeEnvelope;
  XmEnvelope panningEnvelope;
  uint16_t fadeout = 0;  // subtracted per tick after key-off, 0..0xFFF
  uint8_t vibratoType = 0;
  uint8_t vibratoSweep = 0;
  uint8_t vibratoDepth = 0;
  uint8_t vibratoRate = 0;
};

inline constexpr uint8_t kXmKeyOff = 97;

// One pattern cell; 0 in a field means "nothing there".
struct XmCell {
  uint8_t note = 0;        // 1..96 (49 = C-4), 97 = key-off
  uint8_t instrument = 0;  // 1..128
  uint8_t volume = 0;      // volume-column byte (0x10..0x50 sets 0..64)
  uint8_t effect = 0;
  uint8_t param = 0;
};

struct XmPattern {
  int rows = 64;              // 1..256
  std::vector<XmCell> cells;  // rows x channels, row by row
};

struct XmModule {
  std::string name;
  std::string tracker = "musicgen";
  int channels = 8;  // 1..32
  bool linearFrequencies = true;
  int restartPosition = 0;
  int speed = 6;                // ticks per row, 1..31
  int bpm = 125;                // 32..255
  std::vector<uint8_t> orders;  // 1..256 entries, each below the pattern count
  std::vector<XmPattern> patterns;
  std::vector<XmInstrument> instruments;  // 1..128
};
