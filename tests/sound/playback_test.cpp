// The music in virtual time: the fixture loads, plays, reaches its sync and
// stops; every refresh renders exactly 630 frames, the same on every run.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "demo/sound.h"
#include "tests/sound/sound_harness.h"
#include "tests/sound/xm_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

bool Silent(const std::vector<int16_t>& samples, size_t from, size_t to) {
  return std::all_of(samples.begin() + static_cast<long>(from),
                     samples.begin() + static_cast<long>(to), [](int16_t s) { return s == 0; });
}

TEST(VirtualPlayback, PlaysEveryRefreshsFramesAndReachesTheSync) {
  ModuleDirectory dir(BuildXmFixture().bytes);
  VirtualMusic music = PlayVirtual(70);
  EXPECT_FALSE(SoundIsOpen());
  EXPECT_EQ(music.frameCounter, 70);
  ASSERT_EQ(music.framesPerPull.size(), 70u);
  EXPECT_TRUE(std::all_of(music.framesPerPull.begin(), music.framesPerPull.end(),
                          [](int n) { return n == 630; }));
  EXPECT_FALSE(Silent(music.samples, 0, 630 * 2));
  // Eight rows of three 20 ms ticks: row 4 is reached at 0.24 s and, the
  // module looping, again at 0.72 s.
  ASSERT_EQ(music.syncs.size(), 6u);
  EXPECT_EQ(music.syncs[0], kFixtureSyncArgument);
  EXPECT_EQ(music.syncs[1], 0u);
  EXPECT_EQ(music.syncs[2], static_cast<unsigned>(kFixtureSyncRow));
}

TEST(VirtualPlayback, IsTheSameOnEveryRun) {
  ModuleDirectory dir(BuildXmFixture().bytes);
  VirtualMusic first = PlayVirtual(40);
  VirtualMusic second = PlayVirtual(40);
  EXPECT_EQ(first.samples, second.samples);
}

// The music is rendered ahead of the refreshes: a shorter run must still hear
// exactly the start of a longer one, and be told only of the sync rows it
// reached (the second pass over row 4 comes at 0.72 s, refresh 50).
TEST(VirtualPlayback, AShorterRunHearsAndSyncsOnlyWhatItPlayed) {
  ModuleDirectory dir(BuildXmFixture().bytes);
  VirtualMusic longer = PlayVirtual(70);
  VirtualMusic shorter = PlayVirtual(40);
  ASSERT_EQ(shorter.samples.size(), 40u * 630u * 2u);
  EXPECT_TRUE(std::equal(shorter.samples.begin(), shorter.samples.end(), longer.samples.begin()));
  EXPECT_EQ(shorter.syncs.size(), 3u);
}

TEST(VirtualPlayback, RecordsTheRunAsWav) {
  ModuleDirectory dir(BuildXmFixture().bytes);
  std::string path = dir.dir.path + "/music.wav";
  SoundRecordWav(path.c_str());
  VirtualMusic music = PlayVirtual(25);
  std::string wav = ReadFileBytes(path);
  ASSERT_EQ(wav.size(), 44u + 25u * 630u * 4u);
  EXPECT_EQ(0, std::memcmp(wav.data() + 44, music.samples.data(), wav.size() - 44));
}

}  // namespace
