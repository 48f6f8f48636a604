// Each scene run whole in virtual time on small generated pictures: what every
// presented frame shows, how many frames each scene lasts, its palette, and
// that no frame allocates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "scenes/credits_vortex.h"
#include "scenes/credits_vortex_tables.h"
#include "scenes/greetings_dome.h"
#include "scenes/mosaic_swirl.h"
#include "scenes/mosaic_swirl_tables.h"
#include "tests/scenes_effects/scene_harness.h"
#include "tests/support/temp_dir.h"
#include "video/video.h"

namespace {

// Calls `pixel` for each position and uses the same seed for the palette, so pictures made with
// different seeds also differ in their palettes.
TestPicture Pattern(int width, int height, int seed, uint8_t (*pixel)(int x, int y, int seed)) {
  TestPicture picture{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * height),
                      TestPalette(seed)};
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      picture.pixels[static_cast<size_t>(y) * width + x] = pixel(x, y, seed);
  return picture;
}

uint8_t Diagonal(int x, int y, int) { return static_cast<uint8_t>(x + 7 * y); }
// Without the i / 251 term the bytes would repeat every 256 pixels, and a sky read at an offset
// wrong by that much would go unnoticed.
uint8_t Linear(int x, int y, int) {
  const int i = 640 * y + x;
  return static_cast<uint8_t>(i * 7 + i / 251);
}
uint8_t Busy(int x, int y, int) { return static_cast<uint8_t>(x * 5 + y * 3 + x * y % 7); }
// 13 * 256 is a multiple of 256, so the first term alone would make all rows equal. Adding i /
// 256, the row number, sets neighbouring rows apart.
uint8_t Texture(int x, int y, int) {
  const int i = 256 * y + x;
  return static_cast<uint8_t>(i * 13 + i / 256);
}
// Setting the lowest bit keeps every texel odd, so a 0 in the dome's frame cannot have come from
// the picture.
uint8_t NoZero(int x, int y, int seed) { return static_cast<uint8_t>(Texture(x, y, seed) | 1); }
// The overlay rectangle holds the key colour 255 on every third diagonal.
uint8_t Overlay(int x, int y, int) {
  // These are the 200 columns and 150 rows that MosaicFrame copies. Ordinary pixels lie between 20
  // and 219 and so never equal the key.
  const bool inside = x >= 250 && x < 450 && y >= 150;
  if (!inside) return 0;
  return (x + y) % 3 == 0 ? 255 : static_cast<uint8_t>((2 * x + y) % 200 + 20);
}

// The palette holds 8-bit components and the DAC 6-bit ones, so 255 in the picture must appear as
// 63.
bool DacIs(const uint8_t* dac, const TestPicture& picture) {
  for (int i = 0; i < 768; ++i)
    if (dac[i] != picture.palette[i] >> 2) return false;
  return true;
}

// Where the first difference between a band and a frame lies, or -1.
int FirstDifference(const uint8_t* band, const uint8_t* want) {
  const auto [a, b] = std::mismatch(band, band + kFrameBytes, want);
  return a == band + kFrameBytes ? -1 : static_cast<int>(a - band);
}

// Frame checks record the first failing frame of each kind instead of
// asserting inside the capture.
struct Failures {
  // 0 means no failure, so a caller must never note frame 0. The index is a kind from the test's
  // own enum, which has to stay below 8.
  int frame[8] = {0, 0, 0, 0, 0, 0, 0, 0};
  void Note(int kind, uint32_t j) {
    if (frame[kind] == 0) frame[kind] = static_cast<int>(j);
  }
};

// Writes the two pictures the scene loads and fills a second set of vortex tables, from which the
// test works out the expected sky itself.
class CreditsVortexRun : public testing::Test {
 protected:
  void SetUp() override {
    sky = Pattern(640, 400, 7, Linear);
    credits = Pattern(640, 300, 90, Diagonal);
    WritePicture(dir.path, "credsky.pcx", sky);
    WritePicture(dir.path, "credz2.pcx", credits);
    tables = AllocateVortexTables();
    FillIntSqrtTable(tables.intSqrt, kVortexSqrtEntries);
    FillVortexAngleAndRadius(tables);
    FillVortexRadiusRings(tables);
  }
  void TearDown() override { FreeVortexTables(&tables); }
  TempDir dir;
  TestPicture sky, credits;
  VortexTables tables;
};

int LineOfFrame(uint32_t j) {
  return j <= 100 ? 0 : j <= 201 ? 1 : j <= 302 ? 2 : j <= 403 ? 3 : 0;
}

// Top left corners of the ten 29 x 22 animation frames in the credits picture. They start at row
// 144, below the four text lines, which end at row 136.
constexpr int kAnimX0[10] = {9, 9, 45, 46, 77, 80, 101, 107, 131, 133};
constexpr int kAnimY0[10] = {146, 171, 144, 170, 146, 170, 146, 170, 144, 172};

TEST_F(CreditsVortexRun, BandAnimationAndSkyFollowTheTimetable) {
  enum { kBand, kAnim, kSky, kPalette };
  Failures failures;
  const uint32_t skyChecked[] = {1, 2, 3, 11, 12, 30, 100, 101, 201, 202, 302, 303, 403, 404};
  const SceneRun run = RunSceneVirtually(
      CreditsVortex, dir.path, [&](uint32_t j, const uint8_t* band, const uint8_t* dac) {
        if (j == 0) return;
        if (!DacIs(dac, credits)) failures.Note(kPalette, j);
        // Each animation frame is held for three presented frames: j = 3 to 5 show entry 1, and j
        // = 30 starts again at entry 0.
        const int line = LineOfFrame(j), f = static_cast<int>(j / 3 % 10);
        for (int r = 0; r < 32; ++r)
          for (int c = 0; c < 640; ++c) {
            // The animation covers this window of the band, so the text is not expected there.
            // Band row 5 is frame row 139, where the next loop begins.
            if (c >= 439 && c < 468 && r >= 5 && r < 27) continue;
            if (band[640 * (134 + r) + c] != credits.pixels[640 * (35 * line + r) + c])
              failures.Note(kBand, j);
          }
        for (int r = 0; r < 22; ++r)
          for (int c = 0; c < 29; ++c)
            if (band[640 * (139 + r) + 439 + c] !=
                credits.pixels[640 * (kAnimY0[f] + r) + kAnimX0[f] + c])
              failures.Note(kAnim, j);
        // The list takes in both sides of each text line change, and frames 11 and 12, between
        // which the negative indices end.
        if (std::find(std::begin(skyChecked), std::end(skyChecked), j) == std::end(skyChecked))
          return;
        // The sky moves on by 20 bytes a frame, from 0 in frame 1 to 220 in frame 12.
        const int32_t o = 20 * static_cast<int32_t>(j - 1);
        for (int k = 0; k < kFrameBytes; ++k) {
          // Rows 134 to 165 belong to the credit band, which has been compared above.
          if (k >= 640 * 134 && k < 640 * 166) continue;
          const int32_t index = tables.angle[k] + tables.radius[k] + o;
          // From frame 12 on no index is negative; before, such pixels show byte 0.
          if (band[k] != sky.pixels[std::max(index, 0)]) failures.Note(kSky, j);
        }
      });
  EXPECT_EQ(run.frames, 404u);
  EXPECT_EQ(run.frameAllocations, 0);
  EXPECT_EQ(failures.frame[kBand], 0) << "first frame with a wrong credit band";
  EXPECT_EQ(failures.frame[kAnim], 0) << "first frame with a wrong animation frame";
  EXPECT_EQ(failures.frame[kSky], 0) << "first frame with a wrong sky pixel";
  EXPECT_EQ(failures.frame[kPalette], 0) << "first frame not in the credits palette";
}

TEST_F(CreditsVortexRun, CountsPresentedFramesNotRefreshes) {
  const SceneRun run = RunSceneVirtually(
      CreditsVortex, dir.path, [](uint32_t, const uint8_t*, const uint8_t*) {}, 3);
  EXPECT_EQ(run.frames, 404u);
}

// The expected frames are put together with the functions from the scene's headers. The comparison
// therefore tests the scene's timetable, arguments and layering, while a mistake inside those
// functions would show on both sides.
class MosaicSwirlRun : public testing::Test {
 protected:
  void SetUp() override {
    mosaic = Pattern(640, 300, 10, Busy);
    overlay = Pattern(640, 300, 99, Overlay);
    texture = Pattern(256, 256, 200, Texture);
    WritePicture(dir.path, "knarkare.pcx", mosaic);
    WritePicture(dir.path, "pipa2.pcx", overlay);
    WritePicture(dir.path, "qnarkpal.pcx", texture);
    tables = AllocateSwirlTables();
    FillSwirlTables(tables);
  }
  void TearDown() override { FreeSwirlTables(&tables); }
  // Mosaic frame n: the picture as blocks of `size`, the overlay keyed on top.
  void MosaicFrame(int n, int size, uint8_t* out) const {
    MosaicFill(mosaic.pixels.data(), out, size, size);
    // Picture columns 250 to 449 land at x0 to x0 + 199, so x0 must lie between 0 and 440 for a
    // row not to spill into the next.
    const int x0 = OverlaySway(tables.sine640, n).x0;
    for (int r = 150; r < 300; ++r)
      for (int c = 0; c < 200; ++c) {
        const uint8_t v = overlay.pixels[640 * r + 250 + c];
        if (v != 255) out[640 * r + x0 + c] = v;
      }
  }
  // Zoomer frame c: the swirl image of that frame, tiled by the step of p = 2c.
  void ZoomerFrame(int c, uint8_t* out) const {
    // The image has to be built before DrawZoomer reads it. Its offset starts at 0 in frame 1 and
    // grows by 20 a frame.
    BuildSwirlImage(tables, texture.pixels.data(), c, 20 * (c - 1));
    DrawZoomer(out, tables.image, ZoomerStepAt(tables.sine640, 2 * c % 640));
  }
  TempDir dir;
  TestPicture mosaic, overlay, texture;
  SwirlTables tables;
};

TEST_F(MosaicSwirlRun, HoldMosaicAndZoomerShowWhatTheyShould) {
  enum { kHold, kMosaic, kColumns, kZoomer, kUniform, kHoldPalette, kSwirlPalette };
  Failures failures;
  struct Check {
    uint32_t frame;
    int size;  // block size, 0 for a zoomer frame
  };
  // Mosaic frames 1 (an exact copy), 11 and 12 (sizes 1 and 2), 192 and
  // 200 (17), 218 (1 again), 600 (33); zoomer frames 1, 80 and 300.
  const Check checks[] = {{201, 1}, {211, 1},  {212, 2}, {392, 17}, {400, 17},
                          {418, 1}, {800, 33}, {801, 0}, {880, 0},  {1100, 0}};
  std::vector<uint8_t> want(kFrameBytes);
  const SceneRun run = RunSceneVirtually(
      MosaicSwirl, dir.path, [&](uint32_t j, const uint8_t* band, const uint8_t* dac) {
        if (j <= 200) {
          // j + 1 is noted because j can be 0 here, which Failures would take for no failure.
          if (FirstDifference(band, mosaic.pixels.data()) >= 0) failures.Note(kHold, j + 1);
          if (!DacIs(dac, mosaic)) failures.Note(kHoldPalette, j + 1);
          return;
        }
        if (j > 800 && !DacIs(dac, texture)) failures.Note(kSwirlPalette, j);
        // The last block starts at column 37 * 17 = 629 and ends at 646, six pixels past the row,
        // so they land in the next row. That is why i starts at 1. Only rows above 150 are
        // compared, since the overlay begins there.
        if (j == 392) {  // block size 17: columns 0..5 carry the right-most block's colour
          for (int by = 0; by < 150; by += 17)
            for (int i = 1; i < 17 && by + i < 150; ++i)
              for (int c = 0; c < 6; ++c)
                if (band[640 * (by + i) + c] != mosaic.pixels[640 * by + 629])
                  failures.Note(kColumns, j);
        }
        if (j == 960) {  // p = 320: one texel over the whole frame
          // Called for the image it leaves in the tables, whose first texel is the expected
          // colour; `want` itself is not compared here.
          ZoomerFrame(160, want.data());
          if (std::count(band, band + kFrameBytes, tables.image[0]) != kFrameBytes)
            failures.Note(kUniform, j);
        }
        for (const Check& check : checks) {
          if (check.frame != j) continue;
          if (check.size > 0)
            MosaicFrame(static_cast<int>(j - 200), check.size, want.data());
          else
            ZoomerFrame(static_cast<int>(j - 800), want.data());
          if (FirstDifference(band, want.data()) >= 0)
            failures.Note(check.size > 0 ? kMosaic : kZoomer, j);
        }
      });
  // 200 held frames, 600 mosaic frames, then zoomer frames until FrameCounter
  // reads 300 at the top of one: 301 of them.
  EXPECT_EQ(run.frames, 1101u);
  EXPECT_EQ(run.frameAllocations, 0);
  // The names must stay in the order of the enum above, which indexes the failures.
  const char* what[] = {"held picture",         "mosaic frame", "run-on columns", "zoomer frame",
                        "uniform zoomer frame", "held palette", "swirl palette"};
  for (int kind = 0; kind < 7; ++kind)
    EXPECT_EQ(failures.frame[kind], 0) << "first wrong frame: " << what[kind];
}

TEST_F(MosaicSwirlRun, OnlyTheZoomerFollowsFrameCounter) {
  const SceneRun run = RunSceneVirtually(
      MosaicSwirl, dir.path, [](uint32_t, const uint8_t*, const uint8_t*) {}, 2);
  // The held picture and the mosaic keep their 800 frames. The zoomer sees the counter at 0, 2,
  // ... 300, which makes 151 frames.
  EXPECT_EQ(run.frames, 800u + 151u);
}

class GreetingsDomeRun : public testing::Test {
 protected:
  void SetUp() override {
    greetings = Pattern(256, 1200, 33, NoZero);
    WritePicture(dir.path, "greet256.pcx", greetings);
  }
  TempDir dir;
  TestPicture greetings;
};

struct DomeLength {
  int refreshesPerFrame;
  uint32_t frames;
};

// With three refreshes per frame the counter reads 1899 in frame 634 and 1902 in frame 635, which
// is therefore the last.
TEST_F(GreetingsDomeRun, RunsUntilTimeNineFiftyAndDrawsTheBowl) {
  // FrameCounter reads 0, N, 2N, ... at the top of the frames; the last
  // frame is the first that reads 1900 or more.
  for (const DomeLength length : {DomeLength{1, 1901}, DomeLength{3, 634 + 1}}) {
    SCOPED_TRACE(testing::Message() << length.refreshesPerFrame << " refreshes per frame");
    // The sink runs once per refresh, so with three refreshes per frame one bad frame can be
    // counted three times. The test only asks for zero.
    int wrongPalette = 0, emptyFrames = 0;
    const SceneRun run = RunSceneVirtually(
        GreetingsDome, dir.path,
        [&](uint32_t j, const uint8_t* band, const uint8_t* dac) {
          if (j == 0) return;
          if (!DacIs(dac, greetings)) ++wrongPalette;
          // The bowl's inside covers the frame centre.
          if (band[640 * 150 + 320] == 0 && band[640 * 100 + 200] == 0) ++emptyFrames;
        },
        length.refreshesPerFrame);
    EXPECT_EQ(run.frames, length.frames);
    EXPECT_EQ(run.frameAllocations, 0);
    EXPECT_EQ(wrongPalette, 0);
    EXPECT_EQ(emptyFrames, 0);
  }
}

}  // namespace
