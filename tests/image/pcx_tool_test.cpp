// `demo-tool pcx` runs LoadPcx in a process of its own, so every failure is
// seen as the user sees it: the message, its stream and the exit code.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/image/pcx_bytes.h"
#include "tests/support/case_name.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

struct MessageCase {
  const char* what;
  std::string file;    // the bytes of FILE
  const char* inject;  // DEMO_INJECT_FAILURE, or ""
  std::string out;     // standard output with FILE's path written as @
  int exitCode;
};

std::string GoodPicture() { return PicturePcx(5, 3, TestPixels(5, 3)); }

std::string WithByte(std::string file, size_t offset, char value) {
  file[offset] = value;
  return file;
}

std::string Dump(int manufacturer, int version, int bits, int planes) {
  return "Error: Wrong pcx header '@'Header\n------\nManufacturer= " +
         std::to_string(manufacturer) + "\nVersion=" + std::to_string(version) +
         "\nBits/Pixel=" + std::to_string(bits) + "\nColor planes=" + std::to_string(planes) + "\n";
}

std::vector<MessageCase> Cases() {
  const std::string good = GoodPicture();
  return {
      {"F002 rewind fails", good, "pcx-seek-start", "Error: Can not read file '@' (F002)\n", 2},
      {"manufacturer", WithByte(good, 0, 11), "", Dump(11, 5, 8, 1), 2},
      {"version", WithByte(good, 1, 3), "", Dump(10, 3, 8, 1), 2},
      {"bits per pixel", WithByte(good, 3, 1), "", Dump(10, 5, 1, 1), 2},
      {"planes", WithByte(good, 65, 4), "", Dump(10, 5, 8, 4), 2},
      {"F003 file too short", good.substr(0, 700), "", "Error, Can not read file '@' F003\n", 1},
      {"F003 seek fails", good, "pcx-seek-marker", "Error, Can not read file '@' F003\n", 1},
      {"F005 marker", WithByte(good, good.size() - 769, 0), "",
       "Error: Pcx palette is corrupt. F005\nPallette error no: 0\n", 4},
      {"F006 pixels", good, "pcx-pixels", "Error: Can not Allocate memory for pcx pic. F006\n", 2},
      {"F007 palette", good, "pcx-palette", "Error: Can not Allocate memory for pcx pic. F007\n",
       2},
      {"F008 palette seek", good, "pcx-seek-palette", "Error Can not read file '@' F008\n", 1},
      {"F010 data seek", good, "pcx-seek-data", "Error, Can not read file '@' F010\n", 1},
      {"F013 close", good, "pcx-close", "Error, Can not close file '@' F013\n", 1},
  };
}

std::string WithPath(std::string text, const std::string& path) {
  for (size_t at = text.find('@'); at != std::string::npos; at = text.find('@', at + path.size()))
    text.replace(at, 1, path);
  return text;
}

ProcessResult RunPcx(const std::string& file, const std::string& png, const char* inject = "") {
  ProcessOptions options;
  options.env = {{"DEMO_INJECT_FAILURE", inject}};
  return RunDemoTool({"pcx", file, png}, options);
}

class PcxMessages : public testing::TestWithParam<MessageCase> {};

TEST_P(PcxMessages, AreWrittenToStandardOutputWithTheirExitCode) {
  const MessageCase& c = GetParam();
  TempDir dir;
  dir.Write("in.pcx", c.file);
  const std::string file = dir.path + "/in.pcx";
  const std::string png = dir.path + "/out.png";
  ProcessResult r = RunPcx(file, png, c.inject);
  EXPECT_EQ(r.out, WithPath(c.out, file));
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exitCode, c.exitCode);
  EXPECT_FALSE(std::filesystem::exists(png));
}

INSTANTIATE_TEST_SUITE_P(Cases, PcxMessages, testing::ValuesIn(Cases()),
                         [](const auto& info) { return CaseName(info.param.what); });

TEST(PcxMessages, AFileThatCannotBeOpenedIsF001) {
  TempDir dir;
  ProcessResult r = RunPcx(dir.path + "/missing.pcx", dir.path + "/out.png");
  EXPECT_EQ(r.out, "Error: Can not access file '" + dir.path + "/missing.pcx'!(F001)\n");
  EXPECT_EQ(r.exitCode, 2);
}

TEST(PcxMessages, AStreamThatCannotBeRewoundIsF002) {
  TempDir dir;
  dir.Write("in.pcx", GoodPicture());
  ProcessOptions options;
  options.cwd = dir.path;
  ProcessResult r = RunProcess(
      {"/bin/sh", "-c", "cat in.pcx | \"$0\" pcx /dev/stdin out.png", BinaryPath("demo-tool")},
      options);
  EXPECT_EQ(r.out, "Error: Can not read file '/dev/stdin' (F002)\n");
  EXPECT_EQ(r.exitCode, 2);
}

TEST(PcxMessages, ADeviceOfNoBytesReads255InEveryHeaderField) {
  TempDir dir;
  ProcessResult r = RunPcx("/dev/null", dir.path + "/out.png");
  EXPECT_EQ(r.out, WithPath(Dump(255, 255, 255, 255), "/dev/null"));
  EXPECT_EQ(r.exitCode, 2);
}

TEST(PcxTool, RefusesAHeaderThatAsksForMoreThan64MiB) {
  PcxFields fields = PictureFields(0xFFFF, 0x1000, 0xFFFF);
  TempDir dir;
  dir.Write("in.pcx", PcxFile(fields, ""));
  ProcessResult r = RunPcx(dir.path + "/in.pcx", dir.path + "/out.png");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("64 MiB"), std::string::npos) << r.err;
}

TEST(PcxTool, WritesThePictureColumnsThroughItsPalette) {
  const std::string pngtopnm = "/usr/bin/pngtopnm";
  if (!std::filesystem::exists(pngtopnm)) GTEST_SKIP() << "netpbm's pngtopnm is not installed";
  const std::vector<uint8_t> pixels = TestPixels(5, 3);
  TempDir dir;
  dir.Write("in.pcx", PicturePcx(5, 3, pixels));
  ASSERT_EQ(RunPcx(dir.path + "/in.pcx", dir.path + "/out.png").exitCode, 0);
  ProcessResult ppm = RunProcess({pngtopnm, dir.path + "/out.png"});
  ASSERT_EQ(ppm.exitCode, 0) << ppm.err;
  // A 5 x 3 binary PPM: its header, then the colour of each index.
  std::string expected = "P6\n5 3\n255\n";
  const std::vector<uint8_t> palette = TestPalette();
  for (uint8_t index : pixels)
    for (int c = 0; c < 3; ++c) expected += static_cast<char>(palette[index * 3 + c]);
  EXPECT_EQ(ppm.out, expected);
}

}  // namespace
