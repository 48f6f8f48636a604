// The show's own soundtrack, as `demo-tool run --wav` records it: wide,
// bright and balanced, never clipped, audible all through, quiet at the
// end, with the module's notes in key and on the grid.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tools/musicgen/audio_figures.h"
#include "tools/musicgen/instruments.h"
#include "tools/musicgen/parts.h"
#include "tools/musicgen/score_figures.h"
#include "tools/musicgen/song.h"
#include "tools/musicgen/xm_reader.h"

namespace {

class ShowSoundtrack : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    TempDir dir;
    const std::string wav = dir.path + "/show.wav";
    ProcessResult run = RunDemoTool({"run", "--wav", wav}, {DEMO_DATA_DIR, {}, 600});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::string problem;
    audio = new StereoAudio(ReadWav(wav, &problem));
    ASSERT_EQ(problem, "");
    figures = new AudioFigures(MeasureAudio(*audio));
    const std::string bytes = ReadFileBytes(std::string(DEMO_DATA_DIR) + "/treo2.xm");
    file = new std::vector<uint8_t>(bytes.begin(), bytes.end());
    XmReading xm = ReadXm(*file);
    ASSERT_EQ(xm.problem, "");
    module = new XmModule(std::move(xm.module));
    song = new Song(ComposeSong());
  }
  static void TearDownTestSuite() {
    delete audio, delete figures, delete file, delete module, delete song;
    audio = nullptr, figures = nullptr, file = nullptr, module = nullptr, song = nullptr;
  }
  void SetUp() override { ASSERT_NE(song, nullptr) << "the show's soundtrack was not recorded"; }

  // The level of a section from its first refresh to the next section's.
  static double SectionDb(int index) {
    const auto& s = song->sections;
    int end =
        index + 1 < static_cast<int>(s.size()) ? s[index + 1].startRefresh : song->showEndRefresh;
    return LevelDb(*audio, static_cast<size_t>(s[index].startRefresh) * kFramesPerRefresh,
                   static_cast<size_t>(end) * kFramesPerRefresh);
  }
  static int SectionNamed(const std::string& name) {
    for (size_t i = 0; i < song->sections.size(); ++i)
      if (song->sections[i].name == name) return static_cast<int>(i);
    ADD_FAILURE() << "no section " << name;
    return 0;
  }

  static StereoAudio* audio;
  static AudioFigures* figures;
  static std::vector<uint8_t>* file;
  static XmModule* module;
  static Song* song;
};

StereoAudio* ShowSoundtrack::audio = nullptr;
AudioFigures* ShowSoundtrack::figures = nullptr;
std::vector<uint8_t>* ShowSoundtrack::file = nullptr;
XmModule* ShowSoundtrack::module = nullptr;
Song* ShowSoundtrack::song = nullptr;

TEST_F(ShowSoundtrack, LastsAsLongAsTheShow) {
  EXPECT_EQ(audio->rate, 44100);
  EXPECT_EQ(audio->Frames(), static_cast<size_t>(song->showEndRefresh) * kFramesPerRefresh);
}

TEST_F(ShowSoundtrack, IsWideBrightAndNotBoomy) {
  EXPECT_LE(figures->correlation, 0.85);
  EXPECT_GT(figures->correlation, 0.3) << "the mix still needs a centre";
  EXPECT_GE(figures->from1To5kHz, 0.15);
  EXPECT_LE(figures->below100Hz, 0.35);
}

// A full low end, as a big system plays it: the bass and the kick hold a
// good share of the energy over the whole show and under every effect
// scene, the climax included.
TEST_F(ShowSoundtrack, HasAFullLowEnd) {
  EXPECT_GE(figures->below100Hz, 0.14);
  std::map<int, double> low;
  for (const ShowStepSpan& s : ShowStepSpans(*song))
    low[s.showStep] =
        ShareBelow100Hz(*audio, static_cast<size_t>(s.startRefresh) * kFramesPerRefresh,
                        static_cast<size_t>(s.endRefresh) * kFramesPerRefresh);
  for (int step : {3, 5, 6, 7, 11, 12}) {
    ASSERT_TRUE(low.count(step)) << "step " << step;
    EXPECT_GE(low[step], 0.12) << "step " << step;
  }
}

TEST_F(ShowSoundtrack, NeverClipsAndStaysAudible) {
  EXPECT_EQ(figures->clipped, 0u);
  EXPECT_GE(figures->quietestWindowDb, -30) << "5 s from " << figures->quietestWindowAt << " s";
  EXPECT_LE(figures->loudestWindowDb, -8) << "5 s from " << figures->loudestWindowAt << " s";
}

TEST_F(ShowSoundtrack, EndsInSilenceBeforeTheShowDoes) { EXPECT_LE(figures->lastTenthDb, -40); }

// A last chord struck in the final 4 s, as loud as the music before it,
// that has rung out by the last 100 ms.
TEST_F(ShowSoundtrack, EndsOnAStruckChordThatRingsOut) {
  EndingFigures e = MeasureEnding(*audio);
  EXPECT_GE(e.lastChordDb, e.beforeDb);
  EXPECT_LE(e.lastTenthDb, -40);
}

// Every effect scene's own stereo image is wide, with its bass and kick in
// the middle; the slides may be narrower. Every step keeps its level in
// mono: the sides differ without cancelling.
TEST_F(ShowSoundtrack, EveryEffectSceneIsWide) {
  std::map<int, SpanFigures> steps;
  std::map<int, double> low;
  for (const ShowStepSpan& s : ShowStepSpans(*song)) {
    const size_t from = static_cast<size_t>(s.startRefresh) * kFramesPerRefresh;
    const size_t to = static_cast<size_t>(s.endRefresh) * kFramesPerRefresh;
    steps[s.showStep] = MeasureSpan(*audio, from, to);
    low[s.showStep] = LowBandCorrelation(*audio, from, to);
  }
  for (int step : {3, 5, 6, 7, 11, 12}) {
    ASSERT_TRUE(steps.count(step)) << "step " << step;
    EXPECT_LE(steps[step].correlation, 0.40) << "step " << step;
    EXPECT_GT(steps[step].correlation, 0.2) << "step " << step << " still needs a centre";
    EXPECT_GE(low[step], 0.95) << "step " << step << ": the low end leaves the centre";
  }
  for (const auto& [step, f] : steps) EXPECT_LE(f.monoDropDb, 3.0) << "step " << step;
}

// The finale climbs well above the first scene, and the greetings dome's
// last phase, after the key lifts, is the loudest stretch of the song.
TEST_F(ShowSoundtrack, TheDomeIsTheHighPoint) {
  double boat = -200, dome = -200;
  int domeStart = 0, domeEnd = 0;
  for (const ShowStepSpan& s : ShowStepSpans(*song)) {
    double db = LevelDb(*audio, static_cast<size_t>(s.startRefresh) * kFramesPerRefresh,
                        static_cast<size_t>(s.endRefresh) * kFramesPerRefresh);
    if (s.showStep == 3) boat = db;
    if (s.showStep == 12) dome = db, domeStart = s.startRefresh, domeEnd = s.endRefresh;
  }
  EXPECT_GE(dome - boat, 6.5) << "boat " << boat << " dBFS, dome " << dome << " dBFS";
  const int finale = SectionNamed("finale");
  EXPECT_GE(song->sections[finale].startRefresh, domeStart);
  EXPECT_LE(domeEnd - song->sections[finale].startRefresh, 22 * kRefreshesPerSecond);
  for (int i = 0; i + 1 < static_cast<int>(song->sections.size()); ++i) {
    if (i == finale) continue;
    EXPECT_LT(SectionDb(i), SectionDb(finale) - 0.5) << song->sections[i].name;
    if (song->sections[i].startRefresh < domeStart) {
      EXPECT_LE(SectionDb(i), dome) << song->sections[i].name;
    }
  }
}

// The last chord is struck as the end card appears and rings through it:
// falling all the way, still heard four seconds on, and fading into the
// silence rather than cut off.
TEST_F(ShowSoundtrack, TheLastChordRingsThroughTheEndCard) {
  const double card = static_cast<double>(song->sections.back().startRefresh) / kRefreshesPerSecond;
  EndingFigures e = MeasureEnding(*audio);
  EXPECT_NEAR(e.lastChordAt, card, 0.2);
  const size_t quarter = static_cast<size_t>(audio->rate) / 4;
  size_t from = static_cast<size_t>(e.lastChordAt * audio->rate);
  double previous = LevelDb(*audio, from, from + quarter), lastHeard = previous;
  for (from += quarter; from + quarter <= audio->Frames(); from += quarter) {
    double db = LevelDb(*audio, from, from + quarter);
    EXPECT_LE(db, previous + 0.5) << "at " << static_cast<double>(from) / audio->rate << " s";
    if (db > -200) lastHeard = db;
    previous = db;
  }
  const size_t later = static_cast<size_t>((e.lastChordAt + 4) * audio->rate);
  EXPECT_GE(LevelDb(*audio, later, later + quarter), -65) << "four seconds after the chord";
  EXPECT_LE(lastHeard, -60) << "the last quarter second before the silence";
}

// New material, not the same bars again: few two-bar stretches of the show
// repeat the harmony of another.
TEST_F(ShowSoundtrack, HarmonyRarelyRepeats) {
  std::vector<int> orders;
  for (const SectionMark& s : song->sections) orders.push_back(s.firstOrder);
  std::vector<BeatBounds> segments;
  for (const std::vector<double>& times : HarmonySegments(*module, RowStarts(*file), orders)) {
    BeatBounds bounds;
    for (double t : times) bounds.push_back(static_cast<size_t>(std::lround(t * audio->rate)));
    if (bounds.back() <= audio->Frames()) segments.push_back(std::move(bounds));
  }
  Repetition r = MeasureRepetition(*audio, segments, 0.95);
  EXPECT_GE(r.segments, 30);
  EXPECT_LE(r.Share(), 0.35) << r.repeating << " of " << r.segments;
}

// An opening below the first scene yet within a few dB of it, a breakdown
// below the build around it, and the climax at least as loud as the
// sections that lead to it.
TEST_F(ShowSoundtrack, SectionsHaveTheirOwnLevels) {
  const double title = SectionDb(SectionNamed("title slides"));
  const double boat = SectionDb(SectionNamed("boat on water"));
  const double breakdown = SectionDb(SectionNamed("three slides"));
  const double credits = SectionDb(SectionNamed("credits"));
  const double swirl = SectionDb(SectionNamed("swirl"));
  EXPECT_LT(title, boat - 1);
  EXPECT_GT(title, boat - 4) << "the title opens with presence";
  EXPECT_LT(breakdown, credits - 2);
  EXPECT_LT(breakdown, swirl - 2);
}

TEST_F(ShowSoundtrack, OnsetsFallOnTheRows) {
  GridFit fit = FitToGrid(FindOnsets(*audio), RowStarts(*file), 0.015);
  EXPECT_GT(fit.onsets, 500);
  EXPECT_GE(fit.onGrid, 0.9) << "detector lag " << fit.lagSeconds << " s";
}

TEST_F(ShowSoundtrack, UsesTrackerEffectsForExpression) {
  std::map<std::string, int> use = EffectUse(*module);
  EXPECT_GE(ExpressiveKinds(use), 5);
  for (const char* kind : {"arpeggio", "vibrato", "tremolo", "volume slide", "panning slide",
                           "tone portamento", "retrigger", "sample offset", "echo"})
    EXPECT_GT(use[kind], 0) << kind;
}

// Every pitched note, every tone of a chord sample and every arpeggio step
// lies in the key of its section.
TEST_F(ShowSoundtrack, NotesKeepToTheirSectionsKey) {
  std::vector<KeySpan> keys;
  for (const SectionMark& s : song->sections) keys.push_back({s.firstOrder, s.scale});
  KeyCheck check = CheckKeys(*module, keys, InstrumentTones());
  EXPECT_GT(check.notes, 2000);
  for (const StrayNote& s : check.strays)
    ADD_FAILURE() << "order " << s.order << " row " << s.row << " channel " << s.channel
                  << ": pitch class " << s.pitchClass;
}

TEST_F(ShowSoundtrack, NoTwoVoicesSitOnEachOtherForLong) {
  Masking m = LongestMasking(*module, InstrumentTones());
  EXPECT_LE(m.rows, 8) << "channels " << m.channelA << " and " << m.channelB << " from order "
                       << m.order << " row " << m.row;
}

// The last section plays only the tones of the tonic chord of the key the
// finale lifted to, C E flat G.
TEST_F(ShowSoundtrack, EndsOnTheTonic) {
  const int last = song->sections.back().firstOrder;
  const unsigned tonic = 1u << 0 | 1u << 3 | 1u << 7;
  EXPECT_TRUE(CheckKeys(*module, {{0, 0xFFF}, {last, tonic}}, InstrumentTones()).strays.empty());
  EXPECT_GT(CheckKeys(*module, {{0, 0xFFF}, {last, 0}}, InstrumentTones()).strays.size(), 3u)
      << "the last section plays its chord";
}

// The opening theme's head is the song's motif: the boat on water brings it
// in, the mosaic's hold recalls it mid-show, the greetings and the finale
// take it up in their own keys, and it is heard a last time in the bar
// before the end chord.
TEST_F(ShowSoundtrack, TheHookReturnsAtTheClimaxAndBeforeTheEnd) {
  std::vector<MelodyNote> head = ParseMelody(kHookHead);
  Motif motif;
  for (size_t i = 0; i + 1 < head.size(); ++i) {
    motif.steps.push_back(head[i + 1].note - head[i].note);
    motif.rows.push_back(head[i].rows);
  }
  std::map<std::string, int> statements;
  std::vector<MotifPlace> places = FindMotif(*module, kChLead, motif);
  for (const MotifPlace& p : places) {
    std::string name;
    for (const SectionMark& s : song->sections)
      if (s.firstOrder <= p.order) name = s.name;
    ++statements[name];
  }
  for (const char* name : {"boat on water", "mosaic hold", "greetings dome"})
    EXPECT_GE(statements[name], 1) << name;
  EXPECT_GE(statements["finale"], 2) << "its opening and its last bar";
  ASSERT_FALSE(places.empty());
  EXPECT_EQ(places.back().order, song->sections.back().firstOrder - 1)
      << "the last statement is in the bar before the end chord";
}

}  // namespace
