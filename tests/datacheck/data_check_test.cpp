// demo-tool check-data and --data on copies of the generated data: the copy
// as built checks clean, each rule broken in turn gives its finding, a remix
// that keeps the rules plays with pictures of its own, and a show played
// through --data is the show played from inside its folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "image/pcx_decoder.h"
#include "services/regular_file.h"
#include "tests/support/case_name.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tools/artgen/pcx_writer.h"

namespace {

namespace fs = std::filesystem;

// Reads a picture back through the decoder into the form WritePcxFile takes, so that Alter can
// change it and store it again under the same name.
artgen::Picture ReadPicture(const std::string& path) {
  std::FILE* file = OpenRegularStream(path.c_str());
  EXPECT_NE(file, nullptr) << path;
  uint8_t header[kPcxHeaderBytes];
  EXPECT_EQ(std::fread(header, 1, sizeof header, file), sizeof header);
  const PcxHeader parsed = ParsePcxHeader(header);
  artgen::Picture picture;
  // Both edges count as part of the picture, hence the added one: edges 0 and 639 give 640
  // columns.
  picture.width = parsed.xMax - parsed.xMin + 1;
  picture.height = static_cast<int>(PcxRowCount(parsed));
  // Reading the header moved the stream on, so it goes back to the start before the decoder gets
  // it.
  std::rewind(file);
  // The size asked for is in stored rows, which may be longer than the visible ones.
  PcxDecoded decoded = DecodePcx(file, parsed.bytesPerLine * picture.height);
  std::fclose(file);
  EXPECT_EQ(decoded.error, PcxError::kNone) << path;
  for (int y = 0; y < picture.height; ++y) {
    // Stored rows lie bytesPerLine apart, but the picture keeps its rows packed. A width of 5
    // stored in 6 bytes loses the sixth byte of each row, and row 2 is read from offset 12.
    const uint8_t* row = decoded.pixels + size_t(y) * parsed.bytesPerLine;
    picture.pixels.insert(picture.pixels.end(), row, row + picture.width);
  }
  std::copy(decoded.palette, decoded.palette + 768, picture.palette.begin());
  // Both decoded buffers are this function's to release, which must wait until the pixels and the
  // palette have been copied out.
  std::free(decoded.pixels);
  std::free(decoded.palette);
  return picture;
}

// Rewrites PICS/`name` of the copy through `change`.
void Alter(const std::string& dir, const char* name,
           const std::function<void(artgen::Picture*)>& change) {
  const std::string path = dir + "/PICS/" + name;
  artgen::Picture picture = ReadPicture(path);
  change(&picture);
  // A failed ASSERT leaves only this function. The caller still goes on, but the test is already
  // marked as failed.
  ASSERT_TRUE(artgen::WritePcxFile(path, picture)) << path;
}

// Red, green and blue turned one place round: other colours, the same rules.
void Recolour(artgen::Picture* picture) {
  // Each step handles one entry of three bytes. Red is saved first because its place is
  // overwritten first: 10, 20, 30 becomes 20, 30, 10.
  for (size_t i = 0; i < 768; i += 3) {
    const uint8_t red = picture->palette[i];
    picture->palette[i] = picture->palette[i + 1];
    picture->palette[i + 1] = picture->palette[i + 2];
    picture->palette[i + 2] = red;
  }
}

// One way to break a rule: breakIt changes a folder in place, and finding is what check-data must
// then report about it.
struct BrokenCase {
  const char* description;
  std::function<void(const std::string& dir)> breakIt;
  const char* finding;  // the start of the line check-data prints
};

// Every case gets a fresh copy of the data, so the cases do not build on one another and their
// order does not matter.
const BrokenCase kBroken[] = {
    {"a texture of the wrong size",
     [](const std::string& dir) {
       Alter(dir, "boattxt.pcx", [](artgen::Picture* p) {
         artgen::Picture small = artgen::MakePicture(320, 200, 1);
         // The old palette is carried over so that the rule about the shared palette still holds
         // and only the size is at fault.
         small.palette = p->palette;
         *p = small;
       });
     },
     "PICS/boattxt.pcx: 320 x 200, the hull texture must be 256 x 256"},
    {"an unshared palette",
     [](const std::string& dir) {
       // Byte 30 is the red of entry 10. Flipping a bit changes it whatever its value was, so the
       // palettes are sure to differ.
       Alter(dir, "boattxt.pcx", [](artgen::Picture* p) { p->palette[30] ^= 0x40; });
     },
     "PICS/water256.pcx and PICS/boattxt.pcx: the three textures of the boat on water must "
     "share one palette"},
    {"no colour 255 in an overlay",
     [](const std::string& dir) {
       Alter(dir, "pipa2.pcx", [](artgen::Picture* p) {
         // The swap covers the whole picture, so none of the 255 pixels in the columns and rows
         // named by the finding can survive.
         for (uint8_t& pixel : p->pixels) pixel = pixel == 255 ? 254 : pixel;
       });
     },
     "pics/pipa2.pcx: no colour 255 in columns 250 to 449, rows 150 to 299, so nothing shows "
     "through the lifebuoy"},
    {"an overlay left out",
     [](const std::string& dir) {
       Alter(dir, "bubb1c.pcx", [](artgen::Picture* p) {
         // The opposite of the case before: the loops fill exactly the rectangle the finding
         // names, columns 420 to 579 and rows 1 to 159, with 255.
         for (int y = 1; y < 160; ++y)
           for (int x = 420; x < 580; ++x) p->pixels[size_t(y) * 640 + x] = 255;
       });
     },
     "PICS/bubb1c.pcx: only colour 255 in columns 420 to 579, rows 1 to 159, so the second "
     "bubble"},
    {"a depth-cue palette turned upside down",
     [](const std::string& dir) {
       // All three textures are reversed alike. Turning only one would break the shared palette as
       // well as the rise from dark to light.
       for (const char* name : {"water256.pcx", "boattxt.pcx", "sailbw.pcx"})
         Alter(dir, name, [](artgen::Picture* p) {
           // The reversal needs a second palette. Done in place, entry 0 would be overwritten
           // before entry 255 could take its old value.
           artgen::Palette reversed;
           for (int i = 0; i < 256; ++i)
             std::copy_n(&p->palette[size_t(255 - i) * 3], 3, &reversed[size_t(i) * 3]);
           p->palette = reversed;
         });
     },
     "PICS/sailbw.pcx: the palette must rise from dark at entry 0 to light at entry 255"},
    {"a truncated picture",
     [](const std::string& dir) { fs::resize_file(dir + "/PICS/slut.pcx", 20000); },
     "PICS/slut.pcx: its pixel data ends early"},
    {"not a picture",
     [](const std::string& dir) { WriteFileUnder(dir, "PICS/spott.pcx", std::string(4000, 'x')); },
     "PICS/spott.pcx: not a 256-colour PCX picture"},
    {"a missing picture", [](const std::string& dir) { fs::remove(dir + "/PICS/kors.pcx"); },
     "PICS/kors.pcx: missing; it is the harbour picture"},
    {"a module too short",
     [](const std::string& dir) {
       std::string module = ReadFileBytes(dir + "/treo2.xm");
       // Both numbers are 16 bits wide with the low byte first, so 1, 0 reads as 1. The patterns
       // stay in the file; only the list of those to play shrinks, which shortens the song.
       module[64] = 1, module[65] = 0, module[66] = 0, module[67] = 0;  // one order, restart 0
       WriteFileUnder(dir, "treo2.xm", module);
     },
     "treo2.xm: its song plays"},
    {"a missing module", [](const std::string& dir) { fs::remove(dir + "/treo2.xm"); },
     "treo2.xm: missing"},
};

// GoogleTest finds this by the type of its argument and uses it to show the parameter; otherwise
// it would print the struct as raw bytes.
void PrintTo(const BrokenCase& c, std::ostream* out) { *out << c.description; }

class BrokenCopy : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenCopy, NamesTheFileAndTheRule) {
  TempDir copy;
  CopyShowData(copy.path);
  GetParam().breakIt(copy.path);
  const ProcessResult run = RunDemoTool({"check-data", copy.path});
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  // The newline put before both the output and the finding ties the match to the start of a line,
  // the first line included. Further findings in the output do not fail the case.
  EXPECT_NE(("\n" + run.out).find(std::string("\n") + GetParam().finding), std::string::npos)
      << "expected a line starting \"" << GetParam().finding << "\" in:\n"
      << run.out;
}

// GoogleTest accepts only letters, digits and underscores in these names, so the description goes
// through CaseName first.
INSTANTIATE_TEST_SUITE_P(Rules, BrokenCopy, testing::ValuesIn(kBroken),
                         [](const auto& info) { return CaseName(info.param.description); });

// The baseline for the broken copies: since the data is clean as generated, a finding there comes
// from the change made.
TEST(CheckData, TheGeneratedDataChecksClean) {
  const ProcessResult run = RunDemoTool({"check-data", DEMO_DATA_DIR});
  EXPECT_EQ(run.exitCode, 0) << run.err;
  EXPECT_EQ(run.out, "");
}

TEST(CheckData, AFolderThatCannotBeReadIsExitCodeTwo) {
  TempDir dir;
  // The folder is named inside a new, empty one, so it cannot exist. Code 2 keeps this apart from
  // code 1, which reports findings.
  const ProcessResult run = RunDemoTool({"check-data", dir.path + "/none"});
  EXPECT_EQ(run.exitCode, 2);
  EXPECT_NE(run.err.find(dir.path + "/none"), std::string::npos) << run.err;
}

// Two pictures recoloured within the rules: a show of its own that checks
// clean, plays, and differs from the generated one where those pictures show.
TEST(Remix, RecolouredPicturesCheckCleanAndPlayDifferently) {
  TempDir remix;
  CopyShowData(remix.path);
  Alter(remix.path, "begin.pcx", Recolour);
  Alter(remix.path, "slut.pcx", Recolour);
  const ProcessResult check = RunDemoTool({"check-data", remix.path});
  EXPECT_EQ(check.exitCode, 0) << check.out << check.err;
  // Both shows are started through --data, which leaves the folder's contents as the only
  // difference between the runs.
  const ProcessResult mine = RunDemoTool({"--data", remix.path, "hashes"});
  const ProcessResult generated = RunDemoTool({"--data", DEMO_DATA_DIR, "hashes"});
  ASSERT_EQ(mine.exitCode, 0) << mine.err;
  ASSERT_EQ(generated.exitCode, 0) << generated.err;
  EXPECT_NE(mine.out, generated.out);
  // New colours may change the hashes but not how many lines are printed, so the remix must run to
  // the same length.
  const size_t lines = std::count(mine.out.begin(), mine.out.end(), '\n');
  EXPECT_EQ(lines, size_t(std::count(generated.out.begin(), generated.out.end(), '\n')));
}

TEST(DataFolder, ANamedFolderPlaysAsFromInsideIt) {
  TempDir copy, elsewhere;
  CopyShowData(copy.path);
  // The same copy is reached in three ways: as the current folder, by option and by environment.
  // The last two start in an empty folder, so the data cannot come from there.
  const ProcessResult inside = RunDemoTool({"hashes"}, {.cwd = copy.path});
  const ProcessResult named = RunDemoTool({"--data", copy.path, "hashes"}, {.cwd = elsewhere.path});
  const ProcessResult fromEnvironment =
      RunDemoTool({"hashes"}, {.cwd = elsewhere.path, .env = {{"DEMO_DATA_DIR", copy.path}}});
  // This run is the reference for the other two, so the test stops here if it failed.
  ASSERT_EQ(inside.exitCode, 0) << inside.err;
  EXPECT_EQ(named.exitCode, 0) << named.err;
  EXPECT_EQ(named.out, inside.out);
  EXPECT_EQ(fromEnvironment.out, inside.out);
}

// A folder asked for by name is the only one looked at: the show found
// elsewhere does not stand in for it.
TEST(DataFolder, ANamedFolderWithoutTheShowIsNamed) {
  TempDir empty;
  const ProcessResult run = RunDemoTool({"--data", empty.path, "run"});
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.err.find(empty.path + " (the data folder asked for)"), std::string::npos)
      << run.err;
}

// The remix guide's shell blocks, in order, from a scratch folder: every
// step it tells a user to type works as written.
TEST(RemixGuide, ItsStepsRunAsWritten) {
  const std::string guide = ReadFileBytes(std::string(DEMO_SOURCE_DIR) + "/docs/remix.md");
  // Without these settings bash would carry on after a failed step, and its exit code would tell
  // only about the last command.
  std::string script = "set -euo pipefail\n";
  for (size_t at = guide.find("```sh\n"); at != std::string::npos; at = guide.find("```sh\n", at)) {
    // The opening fence is 6 characters long, so one found at 100 has its text from 106 up to the
    // closing fence. The search then resumes behind that fence, which keeps it from being taken
    // for a new opening.
    const size_t start = at + 6, end = guide.find("```", start);
    ASSERT_NE(end, std::string::npos);
    script += guide.substr(start, end - start);
    at = end + 3;
  }
  TempDir scratch;
  // All blocks run in one shell, so variables and folder changes made in one still hold in the
  // next. The guide's tool and data variables come from the environment.
  const ProcessResult run = RunProcess(
      {"bash", "-c", script},
      {.cwd = scratch.path,
       .env = {{"tool", std::string(DEMO_BIN_DIR) + "/demo-tool"}, {"data", DEMO_DATA_DIR}},
       .timeoutSeconds = 300});
  EXPECT_EQ(run.exitCode, 0) << script << run.out << run.err;
  // The video is demanded only where ffmpeg is installed at this path; elsewhere its absence is
  // accepted.
  EXPECT_TRUE(fs::exists(scratch.path + "/remix.mp4") || !fs::exists("/usr/bin/ffmpeg"));
}

}  // namespace
