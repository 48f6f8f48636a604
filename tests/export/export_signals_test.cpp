// An export cut short by a signal keeps every whole frame written so far,
// with a WAV header that describes the music it holds, and ends with the
// shell's code for the signal.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <thread>

#include "tests/support/little_endian.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

// Starts a real export into a fresh folder, polls the bytes on disk until it is well under way,
// sends it a signal, then reaps it and inspects what it left. The parameterized cases expect the
// export to stop early with its output intact. The last test starts the tool through a shell that
// ignores the signal and expects the full range. Polling must come before the signal, and reaping
// before the files are measured.
struct SignalCase {
  int signal;
  int exitCode;
};

// The bytes written so far, wherever in the folder they are.
uintmax_t BytesIn(const std::string& dir) {
  // Sums all regular files, so the count grows even while output still sits under another name.
  uintmax_t bytes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file()) bytes += entry.file_size();
  return bytes;
}

class ExportSignals : public testing::TestWithParam<SignalCase> {};

TEST_P(ExportSignals, LeaveWholeFramesAndAValidWav) {
  TempDir dir;
  const std::string video = dir.path + "/show.y4m";
  int out = open("/dev/null", O_WRONLY);
  pid_t pid =
      SpawnProcess({BinaryPath("demo-tool"), "export", video}, {DEMO_DATA_DIR, {}, 60}, out, out);
  close(out);
  ASSERT_GT(pid, 0);
  // A frame is the 6 bytes of "FRAME\n" plus three full planes of 640 x 400, 768006 bytes in all.
  const size_t frameBytes = 6 + 640 * 400 * 3;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (BytesIn(dir.path) < 4 * frameBytes && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  kill(pid, GetParam().signal);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // The tool must catch the signal and exit by itself: death by SIGTERM would fail here, though a
  // shell reports both as 143, 128 + 15.
  ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
  EXPECT_EQ(WEXITSTATUS(status), GetParam().exitCode);

  const std::string header = "YUV4MPEG2 W640 H400 F70:1 Ip A1:1 C444\n";
  const uintmax_t size = std::filesystem::file_size(video);
  const uintmax_t frames = (size - header.size()) / frameBytes;
  EXPECT_GE(frames, 1u);
  EXPECT_EQ((size - header.size()) % frameBytes, 0u) << "a partial frame at the end";
  const std::string wav = ReadFileBytes(dir.path + "/show.wav");
  ASSERT_GE(wav.size(), 44u);
  // The RIFF size leaves out its own 8-byte chunk header, the data size at offset 40 the whole
  // 44-byte header.
  EXPECT_EQ(LittleEndian(wav, 4, 4), wav.size() - 8);
  EXPECT_EQ(LittleEndian(wav, 40, 4), wav.size() - 44);
  EXPECT_GT(wav.size(), 44u);
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path))
    entries += !entry.is_directory();
  // Just show.y4m and show.wav may remain.
  EXPECT_EQ(entries, 2) << "temporary files are left";
}

INSTANTIATE_TEST_SUITE_P(Cases, ExportSignals,
                         testing::Values(SignalCase{SIGHUP, 129}, SignalCase{SIGINT, 130},
                                         SignalCase{SIGTERM, 143}),
                         [](const testing::TestParamInfo<SignalCase>& info) {
                           return std::string("SIG") + sigabbrev_np(info.param.signal);
                         });

}  // namespace

namespace {

// A signal the tool was started with ignored (nohup's SIGHUP, a background
// job's SIGINT) does not end it: the export runs to its end.
TEST(ExportSignals, InheritedAsIgnoredStayIgnored) {
  const struct {
    const char* trap;
    int signal;
  } cases[] = {{"HUP", SIGHUP}, {"INT", SIGINT}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.trap);
    TempDir dir;
    const std::string video = dir.path + "/show.y4m";
    int out = open("/dev/null", O_WRONLY);
    // An ignored signal stays ignored across exec, which also keeps the pid, so the kill below
    // reaches the tool and not a shell.
    pid_t pid = SpawnProcess({"/bin/sh", "-c", std::string("trap '' ") + c.trap + "; exec \"$@\"",
                              "sh", BinaryPath("demo-tool"), "export", video, "--to", "300"},
                             {DEMO_DATA_DIR, {}, 60}, out, out);
    close(out);
    ASSERT_GT(pid, 0);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (BytesIn(dir.path) < 2 * (6 + 640 * 400 * 3) &&
           std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    kill(pid, c.signal);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    const std::string header = "YUV4MPEG2 W640 H400 F70:1 Ip A1:1 C444\n";
    // The range includes both ends: refreshes 0 to 300 make 301 frames.
    EXPECT_EQ(std::filesystem::file_size(video), header.size() + 301u * (6 + 640 * 400 * 3));
  }
}

}  // namespace
