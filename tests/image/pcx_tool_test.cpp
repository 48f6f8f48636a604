// `demo-tool pcx` runs LoadPcx in a process of its own, so every failure is
// seen as the user sees it: the message, its stream and the exit code.
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/image/pcx_bytes.h"
#include "tests/support/case_name.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs the tool on damaged, missing or unusual input and checks the text it prints, its exit code
// and whether it leaves a PNG behind. Each test builds its input inside a fresh TempDir, starts
// the program through RunPcx or RunWithPipeInput, and compares the ProcessResult that comes back.
// Table rows either alter the good picture or name a failure to inject, and they write the path as
// @ because the directory is known only at run time. A last test converts a good PNG back to raw
// colours and compares every byte.
struct MessageCase {
  const char* what;
  std::string file;    // the bytes of FILE
  const char* inject;  // DEMO_INJECT_FAILURE, or ""
  std::string out;     // standard output with FILE's path written as @
  int exitCode;
};

std::string GoodPicture() { return PicturePcx(5, 3, TestPixels(5, 3)); }

// Works on its own copy, so one good picture can serve many rows. The offset must lie inside the
// file, as operator[] does not check it.
std::string WithByte(std::string file, size_t offset, char value) {
  file[offset] = value;
  return file;
}

// The arguments are the header values after the change. The good picture has 10, 5, 8 and 1, so
// each row that uses this differs in just one of them.
std::string Dump(int manufacturer, int version, int bits, int planes) {
  return "Error: Wrong pcx header '@'Header\n------\nManufacturer= " +
         std::to_string(manufacturer) + "\nVersion=" + std::to_string(version) +
         "\nBits/Pixel=" + std::to_string(bits) + "\nColor planes=" + std::to_string(planes) + "\n";
}

std::vector<MessageCase> Cases() {
  const std::string good = GoodPicture();
  // The marker stands 769 bytes from the end, just before the 768 palette bytes. A file cut to 700
  // bytes is shorter than that, so it gives the same F003 as an injected failure of the marker
  // seek.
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
  // The search goes on behind the inserted path, so an @ within the path itself is not replaced
  // again and the loop ends.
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
  // The messages belong on standard output, so anything on the error stream fails the row.
  EXPECT_EQ(r.err, "");
  EXPECT_EQ(r.exitCode, c.exitCode);
  EXPECT_FALSE(std::filesystem::exists(png));
}

// gtest allows only letters, digits and underscores in these names, while the descriptions contain
// spaces, so they pass through CaseName.
INSTANTIATE_TEST_SUITE_P(Cases, PcxMessages, testing::ValuesIn(Cases()),
                         [](const auto& info) { return CaseName(info.param.what); });

TEST(PcxMessages, AFileThatCannotBeOpenedIsF001) {
  TempDir dir;
  ProcessResult r = RunPcx(dir.path + "/missing.pcx", dir.path + "/out.png");
  EXPECT_EQ(r.out, "Error: Can not access file '" + dir.path + "/missing.pcx'!(F001)\n");
  EXPECT_EQ(r.exitCode, 2);
}

// What is not a regular file is never opened for reading: a FIFO with no
// writer would block the open for good, a device or pipe never ends or never
// rewinds. Each is a file that cannot be accessed, at once.
enum class Special { kFifo, kSocket, kDevice, kDirectory, kPipe };

struct SpecialCase {
  const char* what;
  Special kind;
};

const SpecialCase kSpecials[] = {
    {"fifo", Special::kFifo},           {"socket", Special::kSocket}, {"device", Special::kDevice},
    {"directory", Special::kDirectory}, {"pipe", Special::kPipe},
};

// Puts `kind` at `path`; false when this machine cannot make it.
bool MakeSpecial(Special kind, const std::string& path) {
  switch (kind) {
    case Special::kFifo:
      return mkfifo(path.c_str(), 0600) == 0;
    case Special::kSocket: {
      int fd = socket(AF_UNIX, SOCK_STREAM, 0);
      sockaddr_un address{};
      address.sun_family = AF_UNIX;
      if (fd < 0 || path.size() >= sizeof address.sun_path) return false;
      // The length check above leaves room for the terminating null, which the + 1 copies too.
      std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
      bool bound = bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
      // Closing the descriptor does not remove the name that bind created, so the socket file
      // stays for the tool to find.
      close(fd);
      return bound;
    }
    case Special::kDevice:
      // A link needs no special rights, unlike making a device node, and opening it leads to the
      // device.
      return symlink("/dev/zero", path.c_str()) == 0;
    case Special::kDirectory:
      return mkdir(path.c_str(), 0700) == 0;
    case Special::kPipe:
      // The process that follows /proc/self is the one meant by it, so the tool reaches its own
      // standard input, the FIFO set up by RunWithPipeInput.
      return symlink("/proc/self/fd/0", path.c_str()) == 0;
  }
  return false;
}

// Standard input is a FIFO held open and empty while the program runs, so a
// read of it would wait for good.
ProcessResult RunWithPipeInput(std::vector<std::string> args, const std::string& cwd) {
  args.insert(args.begin(), BinaryPath("demo-tool"));
  // The first argument after the script becomes $0 and the rest "$@", so paths need no quoting.
  // exec makes the exit code the tool's own. Opening with <> does not wait for a writer on Linux,
  // and since it also holds a write end, a read never meets end of file. mkfifo fails if the name
  // exists, so each call needs a directory without an input.fifo.
  std::vector<std::string> argv = {"/bin/sh", "-c",
                                   "mkfifo input.fifo && exec \"$0\" \"$@\" 0<>input.fifo"};
  argv.insert(argv.end(), args.begin(), args.end());
  return RunProcess(argv, {cwd, {}, 20});
}

class NotARegularFile : public testing::TestWithParam<SpecialCase> {};

TEST_P(NotARegularFile, IsF001ForThePictureTool) {
  TempDir dir;
  const std::string file = dir.path + "/in.pcx";
  ASSERT_TRUE(MakeSpecial(GetParam().kind, file));
  // A steady clock is unaffected by changes to the system time.
  auto start = std::chrono::steady_clock::now();
  ProcessResult r = RunWithPipeInput({"pcx", file, dir.path + "/out.png"}, dir.path);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  EXPECT_EQ(r.out, "Error: Can not access file '" + file + "'!(F001)\n");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_FALSE(std::filesystem::exists(dir.path + "/out.png"));
}

TEST_P(NotARegularFile, IsF001ForTheShowsPictures) {
  TempDir dir;
  CopyShowData(dir.path);
  // The copied picture must go first, since none of the calls in MakeSpecial replaces an existing
  // name.
  std::filesystem::remove(dir.path + "/PICS/begin.pcx");
  ASSERT_TRUE(MakeSpecial(GetParam().kind, dir.path + "/PICS/begin.pcx"));
  ProcessResult r = RunWithPipeInput({"run"}, dir.path);
  EXPECT_FALSE(r.timedOut);
  // The message shows the path with a backslash, though the file on disk is PICS/begin.pcx.
  EXPECT_EQ(r.out, "Error: Can not access file 'PICS\\begin.pcx'!(F001)\n");
  EXPECT_EQ(r.exitCode, 2);
}

// These descriptions are single words and already valid as test names.
INSTANTIATE_TEST_SUITE_P(Kinds, NotARegularFile, testing::ValuesIn(kSpecials),
                         [](const testing::TestParamInfo<SpecialCase>& info) {
                           return std::string(info.param.what);
                         });

TEST(PcxTool, RefusesAHeaderThatAsksForMoreThan64MiB) {
  // 0xFFFF times 0x1000 is 268431360 bytes, just under 256 MiB and so well over the limit. No
  // picture data follows the header, so the refusal has to come from its fields.
  PcxFields fields = PictureFields(0xFFFF, 0x1000, 0xFFFF);
  TempDir dir;
  dir.Write("in.pcx", PcxFile(fields, ""));
  ProcessResult r = RunPcx(dir.path + "/in.pcx", dir.path + "/out.png");
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_EQ(r.out, "");
  // Unlike the F messages, this refusal goes to the error stream.
  EXPECT_NE(r.err.find("64 MiB"), std::string::npos) << r.err;
}

TEST(PcxTool, WritesThePictureColumnsThroughItsPalette) {
  const std::string pngtopnm = "/usr/bin/pngtopnm";
  if (!std::filesystem::exists(pngtopnm)) GTEST_SKIP() << "netpbm's pngtopnm is not installed";
  // Unequal sides make swapped rows and columns show up in the comparison.
  const std::vector<uint8_t> pixels = TestPixels(5, 3);
  TempDir dir;
  dir.Write("in.pcx", PicturePcx(5, 3, pixels));
  ASSERT_EQ(RunPcx(dir.path + "/in.pcx", dir.path + "/out.png").exitCode, 0);
  ProcessResult ppm = RunProcess({pngtopnm, dir.path + "/out.png"});
  ASSERT_EQ(ppm.exitCode, 0) << ppm.err;
  // A 5 x 3 binary PPM: its header, then the colour of each index.
  std::string expected = "P6\n5 3\n255\n";
  const std::vector<uint8_t> palette = TestPalette();
  // Each index adds three bytes, 45 for the 15 pixels. The product is computed as int, so an index
  // of 255 gives 765 without wrapping.
  for (uint8_t index : pixels)
    for (int c = 0; c < 3; ++c) expected += static_cast<char>(palette[index * 3 + c]);
  EXPECT_EQ(ppm.out, expected);
}

}  // namespace
