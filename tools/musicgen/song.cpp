#include "tools/musicgen/song.h"

#include <cmath>
#include <map>

#include "tools/musicgen/instruments.h"
#include "tools/musicgen/parts.h"
#include "tools/musicgen/xm_writer.h"

namespace {

// The main theme over Am F C G, twice, the second time climbing.
const char* const kMainTheme[] = {"A4:2 C5:2 E5:4 D5:2 C5:2 D5:2 E5:2",
                                  "F5:6 E5:2 C5:4 A4:4",
                                  "G4:2 C5:2 E5:4 D5:2 E5:2 G5:4",
                                  "D5:8 B4:4 G4:4",
                                  "A4:2 C5:2 E5:4 D5:2 C5:2 D5:2 E5:2",
                                  "F5:4 A5:4 G5:2 F5:2 E5:4",
                                  "E5:2 D5:2 C5:4 G5:4 E5:4",
                                  "D5:4 B4:2 D5:2 G5:8",
                                  nullptr};
const char* const kDeparture[] = {"A4:2 C5:2 E5:4 D5:2 C5:2 D5:2 E5:2", "B4:4 D5:4 G5:4 r:4",
                                  nullptr};
// Over F G Em Am F G E: long notes, the bubbles rising.
const char* const kInterlude[] = {
    "A5:6 G5:2 F5:4 C5:4", "B4:6 D5:2 G5:8", "G5:6 E5:2 B4:8",      "C5:4 E5:4 A5:8",
    "A5:6 G5:2 F5:4 A5:4", "B5:8 G5:4 D5:4", "G#5:4 E5:4 B4:4 r:4", nullptr};
const char* const kReturn[] = {"A4:2 C5:2 E5:4 D5:2 C5:2 D5:2 E5:2",
                               "F5:6 E5:2 C5:4 A4:4",
                               "G4:2 C5:2 E5:4 D5:2 E5:2 G5:4",
                               "D5:8 B4:4 G4:4",
                               "F5:2 A5:2 C6:4 A5:4 F5:4",
                               "G5:2 B5:2 D6:4 B5:4 G5:4",
                               nullptr};
const char* const kCredits[] = {"A5:2 E5:2 A5:2 C6:2 B5:4 A5:4", "C6:4 A5:2 F5:2 A5:4 C6:4",
                                "D6:4 B5:4 G5:4 D5:4", nullptr};
// Over Dm Am F E: the slow middle of the piece.
const char* const kMiddle[] = {"F5:8 E5:4 D5:4",      "E5:8 C5:4 A4:4",      "A4:4 C5:4 F5:4 E5:4",
                               "E5:8 G#4:4 B4:4",     "F5:4 A5:4 G5:4 F5:4", "E5:8 A5:4 E5:4",
                               "F5:4 E5:4 D5:4 C5:4", "B4:12 G#4:4",         nullptr};
// The climax: the theme an octave up, then the main theme once more.
const char* const kDome[] = {"E5:4 A5:4 C6:4 B5:2 A5:2",
                             "A5:4 G5:2 F5:2 G5:4 A5:4",
                             "G5:4 E5:4 C5:2 E5:2 G5:4",
                             "B5:6 A5:2 G5:4 D5:4",
                             "F5:2 A5:2 C6:4 A5:4 F5:4",
                             "G5:2 B5:2 D6:4 B5:4 G5:4",
                             "A5:8 E5:4 C5:4",
                             "A5:12 r:4",
                             "A4:2 C5:2 E5:4 D5:2 C5:2 D5:2 E5:2",
                             "F5:6 E5:2 C5:4 A4:4",
                             "G4:2 C5:2 E5:4 D5:2 E5:2 G5:4",
                             "D5:8 B4:4 G4:4",
                             "F5:2 A5:2 C6:4 A5:4 F5:4",
                             "G5:2 B5:2 D6:4 B5:4 G5:4",
                             nullptr};
const char* const kOutro[] = {"A5:8 E5:8", "F5:8 C5:8", "D5:8 B4:8", "A4:14 r:2", nullptr};

struct SongSection {
  int startRefresh;  // first refresh of the show step or phase it accompanies
  int showStep;      // the step it opens, 0 for a phase inside a step
  const char* name;
  Arrangement arrangement;
};

using D = Drums;
using B = BassLine;

// The show's steps in refreshes from the start of the music, as the virtual
// run of the show reports them (a scene's first frame is visible one refresh
// after it starts); the phases inside steps follow from their frame counts.
// Each section is fitted into its span in whole beats. Per section: chords,
// drums, bass, arpeggio, the pad, arpeggio and lead volumes, the melody,
// whether a crash opens it and whether a riser leads out of it.
// clang-format off
const SongSection kSections[] = {
    {0, 1, "title slides",
     {"Am F C G Am G", D::kNone, B::kNone, Arp::kEighths, 40, 34, 0, nullptr, false, true}},
    {732, 3, "boat on water",
     {"Am F C G", D::kFull, B::kEighths, Arp::kSixteenths, 30, 26, 52, kMainTheme, true, false}},
    {2382, 4, "slide virvel",
     {"F G Em", D::kSparse, B::kHeld, Arp::kEighths, 40, 32, 0, nullptr, false, false}},
    {2747, 5, "polar pattern",
     {"Am F G", D::kBuild, B::kDriving, Arp::kSixteenths, 26, 28, 0, nullptr, false, true}},
    {3098, 6, "departure",
     {"Am G", D::kFull, B::kEighths, Arp::kSixteenths, 30, 24, 52, kDeparture, true, false}},
    {3342, 0, "bubbles",
     {"F G Em Am F G E", D::kHalf, B::kHeld, Arp::kEighths, 36, 28, 44, kInterlude, false, false}},
    {4248, 0, "return",
     {"Am F C G F G", D::kFull, B::kEighths, Arp::kSixteenths, 30, 24, 52, kReturn, true, false}},
    {5049, 7, "credits",
     {"Am F G", D::kFull, B::kDriving, Arp::kSixteenths, 28, 26, 50, kCredits, true, false}},
    {5452, 8, "three slides",
     {"Dm Am F E", D::kHalf, B::kEighths, Arp::kNone, 36, 0, 46, kMiddle, false, false}},
    {6548, 11, "mosaic hold",
     {"Am F", D::kNone, B::kHeld, Arp::kEighths, 40, 34, 0, nullptr, false, false}},
    {6748, 0, "mosaic",
     {"Am F C G E", D::kBuild, B::kEighths, Arp::kSixteenths, 30, 28, 0, nullptr, false, true}},
    {7348, 0, "swirl",
     {"F G E", D::kFull, B::kDriving, Arp::kSixteenths, 30, 28, 0, nullptr, true, false}},
    {7650, 12, "greetings dome",
     {"Am F C G F G Am Am Am F C G F G", D::kFull, B::kEighths, Arp::kSixteenths, 30, 24, 54, kDome, true, false}},
    {9550, 13, "last slide",
     {"Am F G Am", D::kNone, B::kHeld, Arp::kEighths, 40, 30, 42, kOutro, true, false}},
};
// clang-format on
constexpr int kShowEndRefresh = 9913;
constexpr int kOutroBeats = 16;  // the last section runs on past the show's end

constexpr int kRowsPerBeat = 4;
constexpr int kBeatsPerBar = 4;
constexpr uint8_t kEffectTempo = 0x0F;

double RowRefreshes(int bpm) { return 1050.0 / bpm; }

// A span in whole beats, as close to 125 BPM as the span allows; whole bars
// when that bends the tempo by no more than 3 percent.
int BeatsFor(int refreshes) {
  const double beat = kRowsPerBeat * RowRefreshes(125);
  int bars = static_cast<int>(std::lround(refreshes / (beat * kBeatsPerBar)));
  if (bars > 0 && std::fabs(bars * kBeatsPerBar * beat - refreshes) <= 0.03 * refreshes)
    return bars * kBeatsPerBar;
  int beats = static_cast<int>(std::lround(refreshes / beat));
  return beats > 0 ? beats : 1;
}

// The tempo whose rows bring `position` closest to `target` after `rows` rows.
int TempoToReach(double position, double target, int rows) {
  int best = 125;
  double bestError = 1e9;
  for (int bpm = 100; bpm <= 150; ++bpm) {
    double error = std::fabs(position + rows * RowRefreshes(bpm) - target);
    if (error < bestError) best = bpm, bestError = error;
  }
  return best;
}

struct Composer {
  XmModule module;
  std::map<std::string, int> patternIndex;  // packed content -> pattern
  double position = 0;                      // refreshes played so far
  int lastTempo = 125;
};

std::string PatternKey(const XmPattern& p) {
  std::string key(1, static_cast<char>(p.rows - 1));
  for (const XmCell& c : p.cells)
    for (uint8_t field : {c.note, c.instrument, c.volume, c.effect, c.param})
      key.push_back(static_cast<char>(field));
  return key;
}

void AddBar(Composer& composer, BarGrid bar, int tempo) {
  XmCell& first = CellAt(bar, 0, kChFx);
  first.effect = kEffectTempo;
  first.param = static_cast<uint8_t>(tempo);
  XmPattern pattern{bar.rows, std::move(bar.cells)};
  std::string key = PatternKey(pattern);
  auto found = composer.patternIndex.find(key);
  int index = static_cast<int>(composer.module.patterns.size());
  if (found == composer.patternIndex.end()) {
    composer.patternIndex.emplace(std::move(key), index);
    composer.module.patterns.push_back(std::move(pattern));
  } else {
    index = found->second;
  }
  composer.module.orders.push_back(static_cast<uint8_t>(index));
  composer.position += bar.rows * RowRefreshes(tempo);
  composer.lastTempo = tempo;
}

BarGrid ComposeBar(const BarContext& context, int rows) {
  BarGrid bar = MakeBar(rows);
  WriteDrums(bar, context);
  WriteBass(bar, context);
  WritePad(bar, context);
  WriteArp(bar, context);
  WriteLead(bar, context);
  WriteEffects(bar, context);
  return bar;
}

// Lays out one section's bars; the span's end, when it has one, sets the tempo.
void ComposeSection(Composer& composer, const SongSection& section, int beats, int endRefresh) {
  std::vector<Chord> chords = ParseChords(section.arrangement.chords);
  const int bars = (beats + kBeatsPerBar - 1) / kBeatsPerBar;
  for (int bar = 0, done = 0; bar < bars; ++bar) {
    int barBeats = beats - done < kBeatsPerBar ? beats - done : kBeatsPerBar;
    done += barBeats;
    BarContext context{&section.arrangement, chords[bar % chords.size()], bar, bar == bars - 1,
                       (beats - done + barBeats) * kRowsPerBeat};
    double target = section.startRefresh +
                    (endRefresh - section.startRefresh) * static_cast<double>(done) / beats;
    int rows = barBeats * kRowsPerBeat;
    int tempo = endRefresh > 0 ? TempoToReach(composer.position, target, rows) : composer.lastTempo;
    AddBar(composer, ComposeBar(context, rows), tempo);
  }
}

}  // namespace

Song ComposeSong() {
  Composer composer;
  Song song;
  XmModule& m = composer.module;
  m.name = "treo2";
  m.channels = kSongChannels;
  m.speed = kSongSpeed;
  m.instruments = BuildInstruments();
  const int count = static_cast<int>(std::size(kSections));
  for (int i = 0; i < count; ++i) {
    const SongSection& s = kSections[i];
    song.sections.push_back(
        {s.name, s.showStep, s.startRefresh, static_cast<int>(m.orders.size()), 0xBB5u});
    bool last = i == count - 1;
    int end = last ? 0 : kSections[i + 1].startRefresh;
    ComposeSection(composer, s, last ? kOutroBeats : BeatsFor(end - s.startRefresh), end);
  }
  m.bpm = m.patterns[0].cells[kChFx].param;
  m.restartPosition = 0;
  song.module = std::move(composer.module);
  song.showEndRefresh = kShowEndRefresh;
  return song;
}
