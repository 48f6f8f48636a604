/*
 * Checks the WAV writer from outside: one test reads the finished file back and compares its
 * header fields and a sample, the other covers a recording that was never started and one whose
 * file cannot be created.
 */
#include <gtest/gtest.h>

#include <string>

#include "demo/sound_wav.h"
#include "tests/support/little_endian.h"
#include "tests/support/temp_dir.h"

namespace {

TEST(Wav, HeaderDescribesTheFramesWritten) {
  TempDir dir;
  std::string path = dir.path + "/music.wav";
  WavRecording wav;
  ASSERT_TRUE(WavStart(&wav, path.c_str(), 44100, 2, 16));
  // Three stereo frames of 16 bits are 12 bytes; appended twice they give the 24 data bytes
  // expected after the 44-byte header.
  const int16_t frames[6] = {1, -1, 2, -2, 3, -3};
  ASSERT_TRUE(WavAppend(&wav, frames, sizeof frames));
  ASSERT_TRUE(WavAppend(&wav, frames, sizeof frames));
  ASSERT_TRUE(WavFinish(&wav));
  std::string bytes = ReadFileBytes(path);
  ASSERT_EQ(bytes.size(), 44u + 24u);
  EXPECT_EQ(bytes.substr(0, 4), "RIFF");
  // The RIFF size leaves out its own first 8 bytes: 68 - 8 = 60.
  EXPECT_EQ(LittleEndian(bytes, 4, 4), 36u + 24u);
  EXPECT_EQ(bytes.substr(8, 8), "WAVEfmt ");
  EXPECT_EQ(LittleEndian(bytes, 20, 2), 1u);       // PCM
  EXPECT_EQ(LittleEndian(bytes, 22, 2), 2u);       // channels
  EXPECT_EQ(LittleEndian(bytes, 24, 4), 44100u);   // rate
  EXPECT_EQ(LittleEndian(bytes, 28, 4), 176400u);  // bytes per second
  EXPECT_EQ(LittleEndian(bytes, 32, 2), 4u);       // block align
  EXPECT_EQ(LittleEndian(bytes, 34, 2), 16u);      // bits
  EXPECT_EQ(bytes.substr(36, 4), "data");
  EXPECT_EQ(LittleEndian(bytes, 40, 4), 24u);
  // Offset 46 is the right sample of the first frame; its bytes FF FF read as 65535, which the
  // cast turns into -1.
  EXPECT_EQ(static_cast<int16_t>(LittleEndian(bytes, 46, 2)), -1);
}

TEST(Wav, AnUncreatableFileFailsAndFinishingNothingSucceeds) {
  WavRecording wav;
  EXPECT_TRUE(WavFinish(&wav));
  EXPECT_FALSE(WavStart(&wav, "/nonexistent-dir/music.wav", 44100, 2, 16));
  const int16_t frame[2] = {0, 0};
  EXPECT_FALSE(WavAppend(&wav, frame, sizeof frame));
}

}  // namespace
