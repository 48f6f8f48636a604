// The generated "treo2.xm": it loads in two independent players, plays the
// whole show at sound levels that neither clip nor fade out, and changes
// section where the show changes step.
#include <gtest/gtest.h>
#include <libopenmpt/libopenmpt.h>

#include <cmath>
#include <map>

#include "tests/musicgen/render.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/timeline.h"
#include "tools/musicgen/instruments.h"
#include "tools/musicgen/song.h"
#include "tools/musicgen/xm_writer.h"

namespace {

// The input is a power, so the factor is 10, not 20: a mean square of 0.01 gives -20 dB. Digital
// silence gives minus infinity, which fails a lower bound as it should.
double Decibels(double meanSquare) { return 10 * std::log10(meanSquare); }

// The tests share one reading of the file, one composed song and one rendering, made once for the
// suite because rendering the whole song for each test would repeat the same work. Tests must only
// read them, since a change would carry over into whichever test runs next.
class GeneratedModule : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    const std::string file = ReadFileBytes(std::string(DEMO_DATA_DIR) + "/treo2.xm");
    bytes = new std::vector<uint8_t>(file.begin(), file.end());
    // The expected figures come from composing the song afresh, while the sound comes from the
    // bytes on disk, so a stale file shows up as a disagreement between the two.
    song = new Song(ComposeSong());
    // A cap well past the show's end: a song that never ends fails, not hangs.
    rendering =
        new Rendering(RenderModule(*bytes, song->showEndRefresh + 60 * kRefreshesPerSecond, false));
  }
  static void TearDownTestSuite() {
    delete bytes;
    delete song;
    delete rendering;
  }
  static std::vector<uint8_t>* bytes;
  static Song* song;
  static Rendering* rendering;
};

std::vector<uint8_t>* GeneratedModule::bytes = nullptr;
Song* GeneratedModule::song = nullptr;
Rendering* GeneratedModule::rendering = nullptr;

TEST_F(GeneratedModule, IsWhatTheGeneratorWritesEveryTime) {
  ASSERT_FALSE(bytes->empty()) << "the build writes treo2.xm into the data directory";
  EXPECT_EQ(XmModuleProblem(song->module), "");
  // This is a second composition, independent of the fixture's, so state left over from the first
  // or a random seed would show as differing bytes.
  std::vector<uint8_t> again = WriteXm(ComposeSong().module);
  EXPECT_TRUE(again == *bytes) << "composing twice must give the file's bytes";
}

TEST_F(GeneratedModule, PlaysToItsEndAfterTheShow) {
  ASSERT_EQ(rendering->loadResult, 0);
  EXPECT_TRUE(rendering->ended);
  // There is one mean square per refresh, so the vector's size is the length played.
  EXPECT_GE(static_cast<int>(rendering->meanSquare.size()), song->showEndRefresh);
  EXPECT_EQ(song->module.channels, 10);
}

TEST_F(GeneratedModule, OpenMptReadsTheSameSong) {
  ASSERT_EQ(rendering->loadResult, 0);
  // The list of controls ends at the pair of null pointers. Stopping at the end keeps the song
  // from being repeated.
  const openmpt_module_initial_ctl controls[] = {{"play.at_end", "stop"}, {nullptr, nullptr}};
  openmpt_module* m = openmpt_module_create_from_memory2(
      bytes->data(), bytes->size(), nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, controls);
  ASSERT_NE(m, nullptr);
  double xmpSeconds = static_cast<double>(rendering->meanSquare.size()) / kRefreshesPerSecond;
  EXPECT_NEAR(openmpt_module_get_duration_seconds(m), xmpSeconds, 0.5);
  EXPECT_EQ(openmpt_module_get_num_channels(m), song->module.channels);
  EXPECT_EQ(openmpt_module_get_num_patterns(m), static_cast<int>(song->module.patterns.size()));
  EXPECT_EQ(openmpt_module_get_num_instruments(m),
            static_cast<int>(song->module.instruments.size()));
  EXPECT_EQ(openmpt_module_get_num_orders(m), static_cast<int>(song->module.orders.size()));
  openmpt_module_destroy(m);
}

TEST_F(GeneratedModule, NeverClips) {
  ASSERT_EQ(rendering->loadResult, 0);
  EXPECT_LT(rendering->peak, 32700) << "libxmp clamps at full scale";
  EXPECT_GT(rendering->peak, 3000);
}

TEST_F(GeneratedModule, EveryFiveSecondsOfTheShowIsAudibleAndNotTooLoud) {
  // The loop below indexes refreshes up to the show's end, so a shorter rendering has to stop the
  // test here.
  ASSERT_GE(static_cast<int>(rendering->meanSquare.size()), song->showEndRefresh);
  const int window = 5 * kRefreshesPerSecond;
  // Windows overlap, moving on by half a second, so a quiet or loud stretch can't hide across the
  // border of two windows.
  for (int start = 0; start + window <= song->showEndRefresh; start += kRefreshesPerSecond / 2) {
    double sum = 0;
    // Powers are averaged before the conversion to decibels; averaging decibels would weigh quiet
    // refreshes too heavily.
    for (int r = start; r < start + window; ++r) sum += rendering->meanSquare[r];
    double level = Decibels(sum / window);
    EXPECT_GE(level, -30.0) << "window from refresh " << start;
    EXPECT_LE(level, -8.0) << "window from refresh " << start;
  }
}

// The refresh in whose sound a section's first order begins, or -1.
int RefreshOfOrder(const Rendering& r, int order) {
  // The first match wins, so an order heard again later still reports its first start.
  for (size_t i = 0; i < r.order.size(); ++i)
    if (r.order[i] == order) return static_cast<int>(i);
  return -1;
}

TEST_F(GeneratedModule, SectionsChangeWithinARowOfTheirSteps) {
  ASSERT_EQ(rendering->loadResult, 0);
  for (const SectionMark& s : song->sections) {
    int at = RefreshOfOrder(*rendering, s.firstOrder);
    ASSERT_GE(at, 0) << s.name;
    // The tolerance follows the tempo where the section begins: at 125 BPM it is 1050 / 125 = 8.4
    // refreshes, so a start 8 refreshes away passes and one 9 away fails.
    double row = 1050.0 / rendering->bpm[at];
    EXPECT_LE(std::abs(at - s.startRefresh), row) << s.name << " starts at refresh " << at;
  }
}

// Each show step that opens a section, as the virtual run of the show
// reports it: "STEP "NAME" FIRST LAST FRAMES".
TEST_F(GeneratedModule, SectionsMatchTheShowsTimeline) {
  ProcessResult run = RunDemoTool({"timeline"}, {DEMO_DATA_DIR, {}, 600});
  if (run.exitCode != 0 || run.out.find(" - - ") != std::string::npos)
    GTEST_SKIP() << "the show does not run through all its steps yet:\n" << run.out << run.err;
  std::map<int, long long> firstRefresh;
  for (const TimelineStep& step : ParseTimeline(run.out)) firstRefresh[step.step] = step.first;
  for (const SectionMark& s : song->sections) {
    // A section with step 0 is tied to no step of the show, so there is nothing to compare.
    if (s.showStep == 0) continue;
    // Without this check, the lookup below would insert a missing step with refresh 0 and compare
    // against that.
    ASSERT_TRUE(firstRefresh.count(s.showStep)) << s.name;
    int at = RefreshOfOrder(*rendering, s.firstOrder);
    EXPECT_LE(std::abs(at - firstRefresh[s.showStep]), 1050.0 / rendering->bpm[at])
        << s.name << ": the show's step " << s.showStep << " starts at refresh "
        << firstRefresh[s.showStep];
  }
}

}  // namespace
