#include "tools/musicgen/song.h"

#include <cmath>
#include <map>

#include "tools/musicgen/instruments.h"
#include "tools/musicgen/parts.h"
#include "tools/musicgen/xm_writer.h"

static_assert(kSongChannels == kChannelCount);

namespace {

// The hook over Am F C G, and its answer that comes home through the
// leading tone. The water reharmonises the hook when it comes back: its
// second statement over Fmaj7 Dm, its third over Am Dm C Em.
const char* const kHook[] = {"E5:2 A5:2 C6:3 B5:3 A5:2 E5:4",
                             "F5:2 A5:2 C6:3 D6:3 C6:2 A5:4~",
                             "G5:2 C6:2 E6:3 D6:3 C6:2 G5:4",
                             "B5:3 A5:3 G5:2 D6:8~^",
                             "E5:2 A5:2 C6:3 B5:3 A5:2 E5:4",
                             "F5:2 A5:2 C6:3 E6:3 D6:2 C6:4",
                             "D6:3 C6:3 A5:2 F5:3 A5:3 D6:2",
                             "E6:4 D6:2 B5:2 G#5:8~",
                             "E5:2 A5:2 C6:3 B5:3 A5:2 C6:2 B5:2",
                             "A5:2 C6:2 F6:3 E6:3 C6:2 A5:4~",
                             "G5:2 C6:2 E6:3 G6:3^ E6:2 C6:4",
                             "D6:3 B5:3 G5:2 B5:4 D6:4~",
                             nullptr};
// Under the hook's third statement, ornamented: long notes that move where it rests.
const char* const kHookCounter[] = {"-",
                                    "-",
                                    "-",
                                    "-",
                                    "-",
                                    "-",
                                    "-",
                                    "-",
                                    "C5:8 B4:4 A4:4",
                                    "A4:8 C5:6 D5:2",
                                    "E5:8 D5:4 C5:4",
                                    "B4:8 G4:4 B4:4",
                                    nullptr};
// The title's line on the bell from its first bar: falling, then rising
// towards a hint of the hook.
const char* const kTitle[] = {"C6:6 B5:2 A5:8~",
                              "A5:4 G5:4 E5:8~",
                              "F5:4 A5:4 D6:8~",
                              "B5:3 A5:3 G5:2 D6:8~",
                              "A5:8 E5:8~",
                              "-",
                              nullptr};
// A slow line over the slide: the lead rests.
const char* const kVirvel[] = {"A4:6 G4:2 C5:8~", "B4:6 D5:2 G5:8~", "E5:4 G4:4 B4:4", nullptr};
const char* const kDeparture[] = {"E5:2 A5:2 C6:3 B5:3 A5:2 E5:4", "F5:2 A5:2 C6:3 D6:3 C6:2 A5:4~",
                                  nullptr};
// Over Fmaj7 G Em Am Dm G C: long notes, the bubbles rising.
const char* const kBubbles[] = {
    "A5:6 G5:2 E5:8~",     "D5:4 G5:4 B5:8~",     "B5:6 A5:2 G5:4 E5:4", "C6:6 B5:2 A5:8~",
    "F5:4 A5:4 D6:6 C6:2", "B5:6 A5:2 G5:4 D5:4", "E5:4 G5:4 C6:4",      nullptr};
// The second theme, over Dm G C Am F E: leaps of a fifth and a sixth in
// dotted eighths where the hook moves by step.
const char* const kSecondTheme[] = {"D5:3 A5:3 F5:2 E5:2 F5:2 A5:4",
                                    "G5:3 B5:3 D6:6 B5:2 G5:2",
                                    "E5:3 G5:3 C6:4 B5:2 C6:2 E6:2",
                                    "E6:6 C6:2 A5:2 G5:2 E5:4~",
                                    "F5:3 A5:3 D6:4 C6:2 A5:2 F5:2",
                                    "G#5:4 B5:4 E6:8~",
                                    nullptr};
// Its counter-melody on the bell, moving where the theme holds.
const char* const kSecondCounter[] = {"F4:8 A4:4 D5:4", "B4:8 D5:4 G4:4", "C5:8 E5:4 G5:4",
                                      "A4:8 F4:4 C5:4", "A4:8 D5:4 F5:4", "E5:8 D5:4 B4:4",
                                      nullptr};
// The credits' call over C Em Am: straight eighths climbing to a held note.
const char* const kCredits[] = {"C6:2 G5:2 E5:2 G5:2 C6:4 D6:4", "B5:2 G5:2 D5:2 G5:2 B5:4 D6:4",
                                "C6:4 B5:2 A5:2 E5:8~", nullptr};
const char* const kBreakdown[] = {
    "A5:8 F5:4 D5:4",       "D5:6 F5:2 A5:8~^", "Bb5:6 A5:2 G5:4 D5:4",
    "C#5:8 E5:4 A5:4",      "F5:4 A5:4 D6:8~",  "C6:6 Bb5:2 A5:4 F5:4",
    "G5:6 Bb5:2 D6:4 C6:4", "A5:8 C#6:4 E6:4",  nullptr};
// The hook's head once more, alone over the held chord before the mosaic.
const char* const kHold[] = {"E5:2 A5:2 C6:3 B5:3 A5:6~", "B4:8 G#4:8~", nullptr};
// The swirl turns the song towards B minor: Em D F#, climbing.
const char* const kSwirl[] = {"B5:4 D6:4 G6:6 F#6:2", "F#6:4 D6:4 A5:4 D6:4",
                              "F#6:4 E6:4 C#6:4 A#5:4", nullptr};
// The greetings, written in A minor and played a tone higher: the hook.
// Then the finale, lifted a semitone more to C minor: the hook again and
// the finale's own line climbing to the top of the song, and the hook's
// head a last time, turned onto the leading tone under the end chord.
const char* const kDome[] = {"E5:2 A5:2 C6:3 B5:3 A5:2 E5:4", "F5:2 A5:2 C6:3 D6:3 C6:2 A5:4~",
                             "G5:2 C6:2 E6:3 D6:3 C6:2 G5:4", "B5:3 A5:3 G5:2 D6:8~", nullptr};
const char* const kFinale[] = {"E5:2 A5:2 C6:3 B5:3 A5:2 E5:4",
                               "F5:2 A5:2 C6:3 E6:3 D6:2 C6:4",
                               "G5:2 C6:2 E6:3 D6:3 C6:2 G5:4",
                               "B5:3 A5:3 G5:2 D6:8~",
                               "C6:4 E6:4 A6:6 G6:2",
                               "G6:3 F6:3 D6:2 B5:4 D6:4",
                               "E6:3 D6:3 B5:2 G5:4 B5:4",
                               "C6:3 B5:3 A5:2 E6:8~",
                               "F6:4 E6:2 C6:2 A5:4 C6:4",
                               "E5:2 A5:2 C6:3 B5:3 G#5:6~",
                               nullptr};
// Under the finale's own line, the bubbles' tune an octave down on the bell.
const char* const kFinaleCounter[] = {"-",
                                      "-",
                                      "-",
                                      "-",
                                      "A4:6 G4:2 E4:8~",
                                      "D4:4 G4:4 B4:8~",
                                      "B4:6 A4:2 G4:4 E4:4",
                                      "C5:6 B4:2 A4:8~",
                                      "F4:4 A4:4 D5:6 C5:2",
                                      "B4:8 G#4:8~",
                                      nullptr};

struct SongSection {
  int startRefresh;  // first refresh of the show step or phase it accompanies
  int showStep;      // the step it opens, 0 for a phase inside a step
  const char* name;
  Arrangement arrangement;
};

// The greetings' hook takes four bars of 125 BPM; the finale lifts the key
// from there to the end card.
constexpr int kFinaleStart = 7650 + 4 * 16 * 1050 / 125;

using D = Drums;
using B = BassLine;
using P = PadMove;
using E = Ending;

const unsigned kAMinor = MinorKey(9);
const unsigned kDMinor = MinorKey(2);
const unsigned kBMinor = MinorKey(11);  // the greetings' key, a tone above
const unsigned kCMinor = MinorKey(0);   // the finale's, a semitone more

// The show's steps in refreshes from the start of the music, as the virtual
// run of the show reports them (a scene's first frame is visible one refresh
// after it starts); the phases inside steps follow from their frame counts.
// Each section is fitted into its span in whole beats. Per section: chords,
// key, drums, bass, arpeggio, how the pad moves, the pad, arpeggio and lead
// volumes, the lead's instrument and melody, the eighth channel's part bar
// by bar and its counter-melody, whether a crash opens it, how it ends and
// the semitones its melodies are moved by.
// clang-format off
const SongSection kSections[] = {
    {0, 1, "title slides",
     {"Am Fmaj7 Dm G Fmaj7 E", kAMinor, D::kNone, B::kPedal, Arp::kPluck, P::kSwell, 28, 26, 30, kBell, kTitle, "eeeeer", nullptr, false, E::kNone, 0, 84, 100, false, 50}},
    {732, 3, "boat on water",
     {"Am F C G Fmaj7 Dm Dm E Am Dm C Em", kAMinor, D::kHalf, B::kOffbeat, Arp::kPluck, P::kHeld, 40, 28, 34, kLead, kHook, "eeeeeeeecccc", kHookCounter, true, E::kToms, 0, 64, 72}},
    {2382, 4, "slide virvel",
     {"Fmaj7 G Em", kAMinor, D::kBreak, B::kPedal, Arp::kNone, P::kTremolo, 40, 0, 40, kBell, kVirvel, "e", nullptr, false, E::kNone, 0, 76, 80}},
    {2747, 5, "polar pattern",
     {"Dm Em E", kAMinor, D::kBuild, B::kDriving, Arp::kChip, P::kHeld, 62, 44, 0, kLead, nullptr, "r", nullptr, false, E::kNone, 0, 72, 80}},
    {3098, 6, "departure",
     {"Am F", kAMinor, D::kFull, B::kGroove, Arp::kPluckFast, P::kHeld, 54, 36, 48, kLead, kDeparture, "e", nullptr, true, E::kFill, 0, 80, 80}},
    {3342, 0, "bubbles",
     {"Fmaj7 G Em Am Dm G C", kAMinor, D::kHalf, B::kOffbeat, Arp::kChip, P::kHeld, 46, 46, 46, kLead, kBubbles, "e", nullptr, false, E::kFill, 0, 84, 88}},
    {4248, 0, "second theme",
     {"Dm G C Am F E", kAMinor, D::kFull, B::kEighths, Arp::kPluckFast, P::kHeld, 50, 38, 50, kLead, kSecondTheme, "c", kSecondCounter, true, E::kRoll, 0, 86, 90}},
    {5049, 7, "credits",
     {"C Em Am", kAMinor, D::kFull, B::kGroove, Arp::kPluckFast, P::kHeld, 52, 42, 54, kLead, kCredits, "h", nullptr, true, E::kToms, 0, 86, 88}},
    {5452, 8, "three slides",
     {"Dm Bbmaj7 Gm A F C Bbmaj7 A", kDMinor, D::kNone, B::kPedal, Arp::kPluck, P::kTremolo, 44, 28, 42, kBell, kBreakdown, "e", nullptr, false, E::kNone, 0, 84, 84}},
    {6548, 11, "mosaic hold",
     {"Fmaj7 E", kAMinor, D::kBreak, B::kPedal, Arp::kNone, P::kSwell, 60, 0, 44, kLead, kHold, "e", nullptr, false, E::kNone, 0, 86, 86}},
    {6748, 0, "mosaic",
     {"Dm Fmaj7 G E E", kAMinor, D::kBuild, B::kDriving, Arp::kChip, P::kHeld, 60, 50, 0, kLead, nullptr, "----r", nullptr, false, E::kNone, 0, 82, 90}},
    {7348, 0, "swirl",
     {"Em D F#", kBMinor, D::kFull, B::kDriving, Arp::kPluckFast, P::kHeld, 54, 44, 58, kLead, kSwirl, "h", nullptr, true, E::kFill, 0, 86, 88}},
    {7650, 12, "greetings dome",
     {"Bm G D A", kBMinor, D::kFull, B::kDriving, Arp::kPluckFast, P::kHeld, 62, 52, 62, kLead, kDome, "h", nullptr, true, E::kFill, 2, 83, 88, false, 170}},
    {kFinaleStart, 0, "finale",
     {"Cm Ab Eb Bb Abmaj7 Bb Gm Cm Ab G", kCMinor, D::kFull, B::kDriving, Arp::kPluckFast, P::kHeld, 62, 52, 62, kLead, kFinale, "hhhhcccccc", kFinaleCounter, true, E::kTomsAndRoll, 3, 90, 97, true, 170}},
    {9550, 13, "last slide",
     {"Cm", kCMinor, D::kNone, B::kPedal, Arp::kNone, P::kHeld, 56, 0, 52, kLead, nullptr, "-", nullptr, true, E::kRingOut}},
};
// clang-format on
constexpr int kShowEndRefresh = 9913;
constexpr int kOutroBeats = 16;  // the last section runs on past the show's end
constexpr int kStrikeRow = 0;    // the last chord, on the end card's first refresh
constexpr int kSilentRow = 42;   // silent from here, a row before the show ends

constexpr int kRowsPerBeat = 4;
constexpr int kBeatsPerBar = 4;
constexpr uint8_t kEffectTempo = 0x0F;
constexpr int kTempoChannel = kChKick;  // its effect column is otherwise empty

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

void AddBar(Composer& composer, XmPattern pattern, int tempo) {
  XmCell& first = pattern.cells[kTempoChannel];
  first.effect = kEffectTempo;
  first.param = static_cast<uint8_t>(tempo);
  std::string key = PatternKey(pattern);
  auto found = composer.patternIndex.find(key);
  int index = static_cast<int>(composer.module.patterns.size());
  const int rows = pattern.rows;
  if (found == composer.patternIndex.end()) {
    composer.patternIndex.emplace(std::move(key), index);
    composer.module.patterns.push_back(std::move(pattern));
  } else {
    index = found->second;
  }
  composer.module.orders.push_back(static_cast<uint8_t>(index));
  composer.position += rows * RowRefreshes(tempo);
  composer.lastTempo = tempo;
}

// The ending fades the global volume out; the song's first row sets it
// back in full, so the module plays again from the start when looped.
void SetFullGlobalVolume(SectionGrid& grid) {
  constexpr uint8_t kSetGlobalVolume = 0x10;
  for (int ch = 0; ch < kSongChannels; ++ch) {
    XmCell& c = CellAt(grid, 0, ch);
    if (ch == kTempoChannel || c.effect || c.param) continue;
    c.effect = kSetGlobalVolume, c.param = 64;
    return;
  }
}

SectionGrid ComposeGrid(const SectionContext& context, int rows) {
  SectionGrid grid = MakeGrid(rows);
  WriteDrums(grid, context);
  WriteBass(grid, context);
  WritePad(grid, context);
  WriteArp(grid, context);
  WriteLead(grid, context);
  WriteVoice(grid, context);
  ScaleLevels(grid, context.arrangement->levelFrom, context.arrangement->levelTo);
  if (context.index == 0) SetFullGlobalVolume(grid);
  if (context.arrangement->ending == Ending::kRingOut)
    RingOut(grid, context, kStrikeRow, kSilentRow);
  return grid;
}

// Lays out one section's bars; the span's end, when it has one, sets the tempo.
void ComposeSection(Composer& composer, const SongSection& section, int index, int beats,
                    int endRefresh, const Chord& next) {
  std::vector<Chord> cycle = ParseChords(section.arrangement.chords);
  const int bars = (beats + kBeatsPerBar - 1) / kBeatsPerBar;
  SectionContext context{&section.arrangement, {}, next, index};
  for (int bar = 0; bar < bars; ++bar) context.chords.push_back(cycle[bar % cycle.size()]);
  SectionGrid grid = ComposeGrid(context, beats * kRowsPerBeat);
  for (int bar = 0, done = 0; bar < bars; ++bar) {
    int barBeats = beats - done < kBeatsPerBar ? beats - done : kBeatsPerBar;
    done += barBeats;
    double target = section.startRefresh +
                    (endRefresh - section.startRefresh) * static_cast<double>(done) / beats;
    int rows = barBeats * kRowsPerBeat;
    int tempo = endRefresh > 0 ? TempoToReach(composer.position, target, rows) : composer.lastTempo;
    const auto from = grid.cells.begin() + bar * kRowsPerBar * kSongChannels;
    XmPattern pattern{rows, std::vector<XmCell>(from, from + rows * kSongChannels)};
    AddBar(composer, std::move(pattern), tempo);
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
    song.sections.push_back({s.name, s.showStep, s.startRefresh, static_cast<int>(m.orders.size()),
                             s.arrangement.scale});
    bool last = i == count - 1;
    int end = last ? 0 : kSections[i + 1].startRefresh;
    Chord next = ParseChords(kSections[last ? i : i + 1].arrangement.chords)[0];
    ComposeSection(composer, s, i, last ? kOutroBeats : BeatsFor(end - s.startRefresh), end, next);
  }
  m.bpm = m.patterns[0].cells[kTempoChannel].param;
  m.restartPosition = 0;
  song.module = std::move(composer.module);
  song.showEndRefresh = kShowEndRefresh;
  return song;
}

std::vector<ShowStepSpan> ShowStepSpans(const Song& song) {
  std::vector<ShowStepSpan> steps;
  for (const SectionMark& s : song.sections) {
    if (s.showStep == 0) continue;
    if (!steps.empty()) steps.back().endRefresh = s.startRefresh;
    steps.push_back({s.showStep, s.name, s.startRefresh, song.showEndRefresh});
  }
  return steps;
}
