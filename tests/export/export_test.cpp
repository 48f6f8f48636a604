// Exporting the show to video: frame and sample counts, pixels equal to the
// tool's PNG of the same refresh, and an encoded file that ffprobe accepts.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/little_endian.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

// demo-tool in the build's data, with time for the whole show.
const ProcessOptions kInData{DEMO_DATA_DIR, {}, 600};

// BT.601 studio range, as video players expect from a YUV4MPEG2 stream: the
// standard's luma weights and colour-difference scales, in real numbers.
void Yuv(int r, int g, int b, double* y, double* u, double* v) {
  // The weights add up to 1, so a grey has luma equal to its blue and red and both differences
  // come out at 128. Pure red has luma 76.2, which gives 16 + 219 x 76.2 / 255 = 81.5 for y and
  // exactly 240 for v.
  const double luma = 0.299 * r + 0.587 * g + 0.114 * b;
  *y = 16 + 219 * luma / 255;
  *u = 128 + 224 * (b - luma) / (1.772 * 255);
  *v = 128 + 224 * (r - luma) / (1.402 * 255);
}

// An 8-bit encoder rounds its own way; one step from the real value is fine.
bool Near(char byte, double value) { return std::abs(static_cast<uint8_t>(byte) - value) <= 1.0; }

// The reference above against the standard's own figures for three colours.
TEST(Export, TheReferenceYuvGivesTheStandardsValues) {
  struct Known {
    int r, g, b, y, u, v;
  };
  for (const Known& k : {Known{0, 0, 0, 16, 128, 128}, Known{255, 255, 255, 235, 128, 128},
                         Known{255, 0, 0, 81, 90, 240}}) {
    double y, u, v;
    Yuv(k.r, k.g, k.b, &y, &u, &v);
    // Rounding to the nearest integer turns red's 81.48 into the published 81.
    EXPECT_EQ(std::lround(y), k.y) << k.r << " " << k.g << " " << k.b;
    EXPECT_EQ(std::lround(u), k.u) << k.r << " " << k.g << " " << k.b;
    EXPECT_EQ(std::lround(v), k.v) << k.r << " " << k.g << " " << k.b;
  }
}

TEST(Export, Y4mAndWavHoldEveryRefreshOfTheRangeWithTheSamePixelsAsPng) {
  TempDir dir;
  // Both ends of the range count, so 0 to 700 is 701 refreshes.
  ProcessResult r =
      RunDemoTool({"export", dir.path + "/show.y4m", "--from", "0", "--to", "700"}, kInData);
  ASSERT_EQ(r.exitCode, 0) << r.err;

  std::string header = "YUV4MPEG2 W640 H400 F70:1 Ip A1:1 C444\n";
  const size_t frameBytes = 6 + 640 * 400 * 3;
  // Opening at the end lets tellg report the file size; the seek below then moves back to the
  // frame.
  std::ifstream video(dir.path + "/show.y4m", std::ios::binary | std::ios::ate);
  size_t size = static_cast<size_t>(video.tellg());
  EXPECT_EQ(size, header.size() + 701 * frameBytes);

  std::string frame(frameBytes, '\0');
  // Refreshes count from 0, so 350 whole frames lie between the header and refresh 350.
  video.seekg(static_cast<std::streamoff>(header.size() + 350 * frameBytes));
  video.read(frame.data(), static_cast<std::streamsize>(frameBytes));
  ASSERT_EQ(frame.substr(0, 6), "FRAME\n");

  ProcessResult png = RunDemoTool({"png", "350", dir.path + "/350.png"}, kInData);
  ASSERT_EQ(png.exitCode, 0) << png.err;
  // ImageMagick unpacks the PNG to bare red, green, blue bytes on standard output.
  ProcessResult rgb =
      RunProcess({"/usr/bin/env", "convert", dir.path + "/350.png", "-depth", "8", "rgb:-"});
  // The size is checked before the loop indexes the bytes, which also catches a failed conversion.
  ASSERT_EQ(rgb.out.size(), 640u * 400 * 3) << rgb.err;
  const size_t plane = 640 * 400;
  size_t differing = 0;
  // The PNG's pixels are interleaved, three bytes each, while the video frame holds whole Y, U and
  // V planes after its 6-byte marker. Pixel i is therefore at 3i in one and at 6 + i, 6 + plane +
  // i and 6 + 2 x plane + i in the other.
  for (size_t i = 0; i < plane; ++i) {
    double y, u, v;
    Yuv(static_cast<uint8_t>(rgb.out[3 * i]), static_cast<uint8_t>(rgb.out[3 * i + 1]),
        static_cast<uint8_t>(rgb.out[3 * i + 2]), &y, &u, &v);
    if (!Near(frame[6 + i], y) || !Near(frame[6 + plane + i], u) ||
        !Near(frame[6 + 2 * plane + i], v))
      ++differing;
  }
  // One total replaces up to 256,000 separate failure messages.
  EXPECT_EQ(differing, 0u);

  std::string wav = ReadFileBytes(dir.path + "/show.wav");
  ASSERT_GE(wav.size(), 44u);
  EXPECT_EQ(wav.substr(0, 4), "RIFF");
  // Every refresh carries 630 samples of 4 bytes; at 70 refreshes a second that is 44,100 samples
  // a second. The range holds 701 x 2520 = 1,766,520 bytes of sound.
  EXPECT_EQ(LittleEndian(wav, 40, 4), 701u * 630 * 4);
  EXPECT_EQ(wav.size(), 44 + 701u * 630 * 4);
}

TEST(Export, Mp4IsAcceptedByFfprobeWithItsRateDurationAndSound) {
  if (access("/usr/bin/ffmpeg", X_OK) != 0 || access("/usr/bin/ffprobe", X_OK) != 0)
    GTEST_SKIP() << "ffmpeg is not installed";
  TempDir dir;
  std::string out = dir.path + "/show.mp4";
  ProcessResult r = RunDemoTool({"export", out, "--from", "0", "--to", "700"}, kInData);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  // Without section wrappers ffprobe prints plain key=value lines, which the searches below rely
  // on.
  ProcessResult probe = RunProcess({"/usr/bin/ffprobe", "-v", "error", "-show_entries",
                                    "stream=codec_type,avg_frame_rate,nb_frames:format=duration",
                                    "-of", "default=noprint_wrappers=1", out});
  ASSERT_EQ(probe.exitCode, 0) << probe.err;
  EXPECT_NE(probe.out.find("codec_type=video"), std::string::npos) << probe.out;
  EXPECT_NE(probe.out.find("codec_type=audio"), std::string::npos) << probe.out;
  EXPECT_NE(probe.out.find("avg_frame_rate=70/1"), std::string::npos) << probe.out;
  EXPECT_NE(probe.out.find("nb_frames=701"), std::string::npos) << probe.out;
  // Duration is requested for the container alone, so the first match is the right one; the number
  // starts 9 characters on, after "duration=".
  size_t at = probe.out.find("duration=");
  ASSERT_NE(at, std::string::npos);
  // 701 refreshes at 70 a second last about 10.01 seconds.
  EXPECT_NEAR(std::stod(probe.out.substr(at + 9)), 701 / 70.0, 0.1);
}

// demo-tool hands ffmpeg YUV in the encoder's own layout; the stream must say
// which matrix and range it is in, or players guess (BT.709 for big frames).
TEST(Export, EncodedVideoCarriesItsChromaLayoutAndColourTags) {
  if (access("/usr/bin/ffmpeg", X_OK) != 0 || access("/usr/bin/ffprobe", X_OK) != 0)
    GTEST_SKIP() << "ffmpeg is not installed";
  TempDir dir;
  // The file extension decides the chroma layout: quartered chroma for .mp4, full chroma for .mkv.
  for (const auto& [name, layout] : {std::pair{"show.mp4", "yuv420p"}, {"show.mkv", "yuv444p"}}) {
    const std::string out = dir.path + "/" + name;
    // The short range and the fastest preset keep the encoding quick, as only the stream's
    // description is checked.
    ProcessResult r = RunDemoTool(
        {"export", out, "--to", "35", "--scale", "2", "--preset", "ultrafast", "--crf", "30"},
        kInData);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    ProcessResult probe =
        RunProcess({"/usr/bin/ffprobe", "-v", "error", "-select_streams", "v", "-show_entries",
                    "stream=pix_fmt,color_space,color_range,width,height", "-of",
                    "default=noprint_wrappers=1", out});
    ASSERT_EQ(probe.exitCode, 0) << probe.err;
    EXPECT_NE(probe.out.find(std::string("pix_fmt=") + layout), std::string::npos) << probe.out;
    // ffmpeg calls the BT.601 matrix smpte170m and the studio range tv.
    EXPECT_NE(probe.out.find("color_space=smpte170m"), std::string::npos) << probe.out;
    EXPECT_NE(probe.out.find("color_range=tv"), std::string::npos) << probe.out;
    // Scale 2 doubles 640 x 400.
    EXPECT_NE(probe.out.find("width=1280\nheight=800"), std::string::npos) << probe.out;
  }
  // An unknown preset name and a quality value on either side of the accepted range must each fail
  // the export.
  for (const std::vector<std::string>& bad :
       {std::vector<std::string>{"--preset", "quick"}, {"--crf", "52"}, {"--crf", "-1"}}) {
    std::vector<std::string> args = {"export", dir.path + "/bad.mp4", "--to", "1"};
    args.insert(args.end(), bad.begin(), bad.end());
    EXPECT_NE(RunDemoTool(args, kInData).exitCode, 0) << bad[0] << " " << bad[1];
  }
}

// ffmpeg reads "word:" at the start of a name as a protocol; the file's own
// name must reach it as a file's, whatever it looks like.
TEST(Export, NamesWithAColonAreFilesNotProtocols) {
  if (access("/usr/bin/ffmpeg", X_OK) != 0) GTEST_SKIP() << "ffmpeg is not installed";
  TempDir dir;
  for (const char* name : {"a:b.mp4", "pipe:1.mkv", "file:c.webm"}) {
    SCOPED_TRACE(name);
    ProcessResult r = RunDemoTool({"export", name, "--to", "10", "--crf", "40"}, {dir.path});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.out, "") << "nothing on standard output";
    EXPECT_GT(std::filesystem::file_size(dir.path + "/" + name), 1000u);
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 3)
      << "temporary files are left";
}

// A range past the show's end holds no refresh: an empty video is no result.
TEST(Export, RefusesARangeThatHoldsNoRefresh) {
  const bool ffmpeg = access("/usr/bin/ffmpeg", X_OK) == 0;
  TempDir dir;
  for (const char* name : {"late.y4m", "late.mp4", "late.webm"}) {
    if (!ffmpeg && std::string(name) != "late.y4m") continue;
    SCOPED_TRACE(name);
    ProcessResult r =
        RunDemoTool({"export", dir.path + "/" + name, "--from", "20000", "--to", "20100"}, kInData);
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("no refresh of the show lies in the range"), std::string::npos) << r.err;
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path), {}), 0)
      << "files are left";
}

TEST(Export, RefusesAnUnknownKindOfFile) {
  TempDir dir;
  ProcessResult r = RunDemoTool({"export", dir.path + "/show.gif"}, kInData);
  // The refusal has its own exit code, and the message must name a supported extension.
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find(".y4m"), std::string::npos);
}

}  // namespace
