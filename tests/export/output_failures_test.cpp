// The tool's outputs when they cannot be written: a full disk (a file-size
// limit stands in for it), /dev/full as standard output, a folder where a
// file should go. Each must end with a message and a non-zero code, leave
// no partial or temporary file behind, and leave no helper process running.
#include <dirent.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

struct FailureCase {
  const char* name;
  std::vector<std::string> args;  // "@/" stands for the case's folder, here and in the message
  const char* stdoutTo;           // where standard output goes
  bool diskFull;                  // files may hold at most 512 bytes
  int exitCode;
  const char* message;  // part of standard error
};

const FailureCase kCases[] = {
    {"hashes to dev full", {"hashes", "--steps", "1"}, "/dev/full", false, 1, "standard output"},
    {"timeline to dev full",
     {"timeline", "--steps", "1"},
     "/dev/full",
     false,
     1,
     "standard output"},
    {"motion to dev full", {"motion", "--step", "1"}, "/dev/full", false, 1, "standard output"},
    {"obj to stdout on dev full", {"obj", "hull"}, "/dev/full", false, 1, "standard output"},
    {"obj onto dev full", {"obj", "hull", "/dev/full"}, "/dev/null", false, 1, "/dev/full"},
    {"obj on a full disk", {"obj", "hull", "@/hull.obj"}, "/dev/null", true, 1, "hull.obj"},
    {"png on a full disk", {"png", "100", "@/shot.png"}, "/dev/null", true, 1, "shot.png"},
    {"pcx on a full disk",
     {"pcx", "PICS/begin.pcx", "@/begin.png"},
     "/dev/null",
     true,
     1,
     "begin.png"},
    {"run wav on a full disk",
     {"run", "--steps", "1", "--wav", "@/music.wav"},
     "/dev/null",
     true,
     255,
     "MIDAS Error: Unable to write file"},
    {"export y4m on a full disk",
     {"export", "@/show.y4m", "--to", "20"},
     "/dev/null",
     true,
     1,
     "failed"},
    {"export mp4 on a full disk",
     {"export", "@/show.mp4", "--to", "20"},
     "/dev/null",
     true,
     1,
     "ffmpeg: Error writing trailer of @/show.mp4"},  // ffmpeg's own reason
    {"export y4m where its wav is a folder",
     {"export", "@/taken.y4m", "--to", "20"},
     "/dev/null",
     false,
     1,
     "taken.wav"},
    {"export into a missing folder",
     {"export", "@/none/show.y4m"},
     "/dev/null",
     false,
     1,
     "show.y4m"},
    {"export mp4 into a missing folder",
     {"export", "@/none/show.mp4"},
     "/dev/null",
     false,
     1,
     "show.mp4"},
};

std::string InCase(std::string arg, const std::string& dir) {
  for (size_t at; (at = arg.find("@/")) != std::string::npos;) arg.replace(at, 1, dir);
  return arg;
}

std::set<std::string> Listing(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    names.insert(entry.path().lexically_relative(dir).string());
  return names;
}

// Processes still running with `mark` in their environment: whatever the
// tool started and left behind.
int ProcessesMarked(const std::string& mark) {
  int found = 0;
  DIR* proc = opendir("/proc");
  while (dirent* entry = proc ? readdir(proc) : nullptr) {
    if (entry->d_name[0] < '0' || entry->d_name[0] > '9') continue;
    std::string environ = ReadFileBytes(std::string("/proc/") + entry->d_name + "/environ");
    if (environ.find(mark) != std::string::npos) ++found;
  }
  if (proc) closedir(proc);
  return found;
}

class OutputFailures : public testing::TestWithParam<FailureCase> {};

// A full disk is met twice: with SIGXFSZ ignored by whoever started the
// tool, and with its default disposition, which would kill a tool that left
// it so at the first write past the limit.
const char* const kDiskFullShells[] = {"ulimit -f 1; trap '' XFSZ; ", "ulimit -f 1; "};

TEST_P(OutputFailures, EndWithAMessageAndLeaveNothingBehind) {
  const FailureCase& c = GetParam();
  if (std::string(c.args[1]).find(".mp4") != std::string::npos &&
      access("/usr/bin/ffmpeg", X_OK) != 0)
    GTEST_SKIP() << "ffmpeg is not installed";
  for (const char* prologue : kDiskFullShells) {
    if (!c.diskFull && prologue != kDiskFullShells[0]) break;
    SCOPED_TRACE(c.diskFull ? prologue : "");
    TempDir dir;
    std::filesystem::create_directory(dir.path + "/taken.wav");
    const std::set<std::string> before = Listing(dir.path);
    const std::string mark = "DEMO_TEST_MARK=" + dir.path;

    std::vector<std::string> argv = {"/bin/sh", "-c",
                                     std::string(c.diskFull ? prologue : "") + "exec \"$0\" \"$@\"",
                                     BinaryPath("demo-tool")};
    for (const std::string& arg : c.args) argv.push_back(InCase(arg, dir.path));
    const std::string errPath = dir.path + ".err";
    int out = open(c.stdoutTo, O_WRONLY);
    int errFd = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    ProcessOptions options{DEMO_DATA_DIR, {{"DEMO_TEST_MARK", dir.path}}, 120};
    // Only the tool is waited for, so whatever it started and left behind is
    // still running when it has ended.
    pid_t pid = SpawnProcess(argv, options, out, errFd);
    close(out);
    close(errFd);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    const int left = ProcessesMarked(mark);
    const std::string err = ReadFileBytes(errPath);
    std::filesystem::remove(errPath);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);

    EXPECT_EQ(WEXITSTATUS(status), c.exitCode) << err;
    EXPECT_NE(err.find(InCase(c.message, dir.path)), std::string::npos) << err;
    EXPECT_EQ(Listing(dir.path), before) << err;
    EXPECT_EQ(left, 0) << "helper processes outlived the tool";
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, OutputFailures, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<FailureCase>& info) {
                           return CaseName(info.param.name);
                         });

// A FIFO as the video, whose reader takes a little and quits: the export
// ends with a message instead of SIGPIPE, and its WAV beside it is removed.
TEST(OutputFiles, IntoAPipeWhoseReaderQuitsEndWithAMessage) {
  TempDir dir;
  const std::string fifo = dir.path + "/show.y4m";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  ProcessResult r = RunProcess(
      {"/bin/sh", "-c", "head -c 1000 \"$1\" >/dev/null & exec \"$0\" export \"$1\" --to 200",
       BinaryPath("demo-tool"), fifo},
      {DEMO_DATA_DIR, {}, 60});
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.exitCode, 1) << r.err;
  EXPECT_NE(r.err.find("Broken pipe"), std::string::npos) << r.err;
  EXPECT_EQ(Listing(dir.path), (std::set<std::string>{"show.y4m"})) << r.err;
}

TEST(OutputFiles, ReplaceAnOlderFileOnlyOnceComplete) {
  TempDir dir;
  dir.Write("shot.png", "older");
  std::vector<std::string> args = {"png", "100", dir.path + "/shot.png"};
  ProcessResult failed =
      RunProcess({"/bin/sh", "-c", "ulimit -f 1; trap '' XFSZ; exec \"$0\" \"$@\"",
                  BinaryPath("demo-tool"), args[0], args[1], args[2]},
                 {DEMO_DATA_DIR, {}, 60});
  EXPECT_EQ(failed.exitCode, 1);
  EXPECT_EQ(ReadFileBytes(dir.path + "/shot.png"), "older");

  ProcessResult written = RunDemoTool(args, {DEMO_DATA_DIR, {}, 60});
  ASSERT_EQ(written.exitCode, 0) << written.err;
  EXPECT_EQ(ReadFileBytes(dir.path + "/shot.png").substr(1, 3), "PNG");
  // Permissions as any file the user creates there would have.
  dir.Write("plain", "");
  EXPECT_EQ(std::filesystem::status(dir.path + "/shot.png").permissions(),
            std::filesystem::status(dir.path + "/plain").permissions());
  EXPECT_EQ(Listing(dir.path), (std::set<std::string>{"plain", "shot.png"}));

  // Through a symbolic link the file it names is replaced, and the link stays.
  std::filesystem::create_symlink("plain", dir.path + "/link.png");
  ProcessResult linked =
      RunDemoTool({"png", "100", dir.path + "/link.png"}, {DEMO_DATA_DIR, {}, 60});
  ASSERT_EQ(linked.exitCode, 0) << linked.err;
  EXPECT_TRUE(std::filesystem::is_symlink(dir.path + "/link.png"));
  EXPECT_EQ(ReadFileBytes(dir.path + "/plain"), ReadFileBytes(dir.path + "/shot.png"));
}

}  // namespace
