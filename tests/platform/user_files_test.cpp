// Files written for the user into folders others may share: a screenshot
// takes a name nothing holds, never writing through a link, a FIFO or a file
// planted under its name; a screenshot that cannot be saved says why.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "services/output_file.h"
#include "services/png_write.h"
#include "services/screenshot.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

struct PlantedCase {
  const char* name;
  std::function<void(const std::string& dir)> plant;  // what others left in the folder
  const char* written;                                // the name the screenshot gets
};

// The file a planted link leads to; its content shows afterwards whether anything was written
// through the link.
void Victim(const std::string& dir) { WriteFileUnder(dir, "victim", "precious"); }

// The number 42 is padded to five digits, and a taken name gets -1, then -2. In the last row a
// file holds the plain name and a link holds -1, so -2 is the first one free.
const PlantedCase kPlanted[] = {
    {"nothing", [](const std::string&) {}, "sailing-demo-00042.png"},
    {"a file of the name",
     [](const std::string& dir) { WriteFileUnder(dir, "sailing-demo-00042.png", "precious"); },
     "sailing-demo-00042-1.png"},
    {"a link to another file",
     [](const std::string& dir) {
       Victim(dir);
       fs::create_symlink(dir + "/victim", dir + "/sailing-demo-00042.png");
     },
     "sailing-demo-00042-1.png"},
    {"a link to nothing",
     [](const std::string& dir) {
       // The target does not exist, so a test that follows links would call this name free, and a
       // write through it would create "created".
       fs::create_symlink(dir + "/created", dir + "/sailing-demo-00042.png");
     },
     "sailing-demo-00042-1.png"},
    {"a FIFO",
     [](const std::string& dir) { mkfifo((dir + "/sailing-demo-00042.png").c_str(), 0666); },
     "sailing-demo-00042-1.png"},
    {"two names taken",
     [](const std::string& dir) {
       WriteFileUnder(dir, "sailing-demo-00042.png", "precious");
       Victim(dir);
       fs::create_symlink(dir + "/victim", dir + "/sailing-demo-00042-1.png");
     },
     "sailing-demo-00042-2.png"},
};

class Screenshot : public testing::TestWithParam<PlantedCase> {
 protected:
  void SetUp() override {
    // The cast keeps the low eight bits. Row 1 starts at 640 * 7 = 4480, which becomes 128 where
    // row 0 starts with 0, so neighbouring rows differ and a shifted row would show.
    for (int i = 0; i < 640 * 400; ++i) screen_[i] = static_cast<uint8_t>(i * 7);
    // Colour components stay within 0 to 63, the range the scaling in the test expects.
    for (int i = 0; i < 768; ++i) dac_[i] = static_cast<uint8_t>(i % 64);
    setenv("DEMO_SCREENSHOT_DIR", dir_.path.c_str(), 1);
  }
  void TearDown() override { unsetenv("DEMO_SCREENSHOT_DIR"); }
  TempDir dir_;
  uint8_t screen_[640 * 400];
  uint8_t dac_[768];
};

TEST_P(Screenshot, TakesAFreshNameAndLeavesWhatIsThereAlone) {
  const PlantedCase& c = GetParam();
  c.plant(dir_.path);
  const std::string written = WriteScreenPng(42, screen_, dac_);
  EXPECT_EQ(written, dir_.path + "/" + c.written);
  struct stat info;
  // lstat looks at the name itself, so a link left under it would fail the regular file check.
  ASSERT_EQ(lstat(written.c_str(), &info), 0);
  EXPECT_TRUE(S_ISREG(info.st_mode));
  if (fs::exists(dir_.path + "/victim")) {
    EXPECT_EQ(ReadFileBytes(dir_.path + "/victim"), "precious");
  }
  EXPECT_FALSE(fs::exists(dir_.path + "/created")) << "a link to nothing is not followed";
  // is_regular_file follows links, so the row with a link to the victim is checked here too. The
  // FIFO is passed over, as reading it could block, and so is the screenshot itself when it got
  // the plain name.
  if (fs::is_regular_file(dir_.path + "/sailing-demo-00042.png") &&
      std::string(c.written) != "sailing-demo-00042.png") {
    EXPECT_EQ(ReadFileBytes(dir_.path + "/sailing-demo-00042.png"), "precious");
  }

  // The bytes are the tool's: the same encoder, the same palette.
  uint8_t palette[768];
  // Scales 0 to 63 up to 0 to 255, multiplying before the truncating division: 63 gives 255 and 32
  // gives 8160 / 63 = 129.
  for (int i = 0; i < 768; ++i) palette[i] = static_cast<uint8_t>(dac_[i] * 255 / 63);
  // This name does not start with ".sailing-demo", so the search for leftovers below ignores it.
  const std::string tool = dir_.path + "/.tool.png";
  ASSERT_EQ(WritePngIndexed(tool, 640, 400, palette,
                            [&](int y) { return static_cast<const uint8_t*>(screen_ + y * 640); }),
            PngWrite::kWritten);
  EXPECT_EQ(ReadFileBytes(written), ReadFileBytes(tool));
  for (const auto& entry : fs::directory_iterator(dir_.path)) {
    // rfind from position 0 can match only at the start, so this tests for a prefix.
    EXPECT_EQ(entry.path().filename().string().rfind(".sailing-demo", 0), std::string::npos)
        << "no temporary file is left: " << entry.path();
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, Screenshot, testing::ValuesIn(kPlanted),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(ScreenshotFailure, SaysWhy) {
  TempDir dir;
  // The folder is never made, so the save must fail, return an empty name and report the full path
  // it tried.
  setenv("DEMO_SCREENSHOT_DIR", (dir.path + "/missing").c_str(), 1);
  uint8_t screen[640 * 400] = {};
  uint8_t dac[768] = {};
  testing::internal::CaptureStderr();
  EXPECT_EQ(WriteScreenPng(7, screen, dac), "");
  const std::string err = testing::internal::GetCapturedStderr();
  unsetenv("DEMO_SCREENSHOT_DIR");
  EXPECT_NE(err.find("cannot save the screenshot '" + dir.path +
                     "/missing/sailing-demo-00007.png': No such file or directory"),
            std::string::npos)
      << err;
}

// A named output follows a link to a file and keeps it, but a link that leads
// nowhere is refused, not replaced.
TEST(OutputFile, RefusesALinkThatLeadsNowhere) {
  TempDir dir;
  // A relative target is resolved from the link's own folder, so a write through it would create
  // the "gone" looked for at the end.
  fs::create_symlink("gone", dir.path + "/dangling.png");
  // This link points to itself, so following it never reaches a file.
  fs::create_symlink("loop.png", dir.path + "/loop.png");
  for (const char* name : {"/dangling.png", "/loop.png"}) {
    OutputFile out;
    EXPECT_FALSE(OutputOpen(&out, dir.path + name)) << name;
    // is_symlink examines the link, not its target, so it fails if the refused open removed or
    // replaced it.
    EXPECT_TRUE(fs::is_symlink(dir.path + name)) << name;
  }
  EXPECT_FALSE(fs::exists(dir.path + "/gone"));
}

}  // namespace
