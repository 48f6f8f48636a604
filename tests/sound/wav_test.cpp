#include "demo/sound_wav.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/temp_dir.h"

namespace {

uint32_t Le(const std::string& s, size_t at, int bytes) {
  uint32_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(s[at + static_cast<size_t>(i)]);
  return v;
}

TEST(Wav, HeaderDescribesTheFramesWritten) {
  TempDir dir;
  std::string path = dir.path + "/music.wav";
  WavRecording wav;
  ASSERT_TRUE(WavStart(&wav, path.c_str(), 44100, 2, 16));
  const int16_t frames[6] = {1, -1, 2, -2, 3, -3};
  ASSERT_TRUE(WavAppend(&wav, frames, sizeof frames));
  ASSERT_TRUE(WavAppend(&wav, frames, sizeof frames));
  ASSERT_TRUE(WavFinish(&wav));
  std::string bytes = ReadFileBytes(path);
  ASSERT_EQ(bytes.size(), 44u + 24u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  EXPECT_EQ(Le(bytes, 4, 4), 36u + 24u);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(Le(bytes, 20, 2), 1u);       // PCM
  EXPECT_EQ(Le(bytes, 22, 2), 2u);       // channels
  EXPECT_EQ(Le(bytes, 24, 4), 44100u);   // rate
  EXPECT_EQ(Le(bytes, 28, 4), 176400u);  // bytes per second
  EXPECT_EQ(Le(bytes, 32, 2), 4u);       // block align
  EXPECT_EQ(Le(bytes, 34, 2), 16u);      // bits
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(Le(bytes, 40, 4), 24u);
  EXPECT_EQ(static_cast<int16_t>(Le(bytes, 46, 2)), -1);
}

TEST(Wav, AnUncreatableFileFailsAndFinishingNothingSucceeds) {
  WavRecording wav;
  EXPECT_TRUE(WavFinish(&wav));
  EXPECT_FALSE(WavStart(&wav, "/nonexistent-dir/music.wav", 44100, 2, 16));
  const int16_t frame[2] = {0, 0};
  EXPECT_FALSE(WavAppend(&wav, frame, sizeof frame));
}

}  // namespace
