// The settings file is the user's: one that cannot be read is named in a
// warning and never written over, a key set twice is named and the set-up
// rewrites the line the loader reads, a symbolic link stays one, and
// nothing of a failed write is left beside it.
#include "services/settings_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "services/settings.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Every entry of a folder: a link as its target, a file as its mode and bytes.
std::map<std::string, std::string> Listing(const std::string& dir) {
  std::map<std::string, std::string> entries;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string path = entry.path().string();
    struct stat info;
    lstat(path.c_str(), &info);
    std::string what = std::to_string(info.st_mode);
    if (S_ISLNK(info.st_mode)) what += " -> " + fs::read_symlink(path).string();
    if (S_ISREG(info.st_mode)) what += " " + std::to_string(info.st_size);
    entries[entry.path().filename().string()] = what;
  }
  return entries;
}

// Runs `body` in a child that, when this is root, has become nobody, so that
// a file of mode 000 cannot be read; the child's standard error and the
// body's own report come back as one text.
std::string AsUnprivileged(const std::function<std::string()>& body) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) return "no pipe";
  pid_t child = fork();
  if (child == 0) {
    alarm(20);  // a read that waits forever ends the child
    dup2(pipeFds[1], 2);
    close(pipeFds[0]);
    if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(3);
    std::string report = body();
    ssize_t ignored = write(2, report.data(), report.size());
    (void)ignored;
    _exit(0);
  }
  close(pipeFds[1]);
  std::string text;
  char buffer[4096];
  for (ssize_t n; (n = read(pipeFds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(pipeFds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    text += "\nchild ended with " + std::to_string(status);
  return text;
}

struct UnreadableCase {
  const char* name;
  std::function<void(const std::string& path)> make;
  const char* why;  // in the warning
};

const UnreadableCase kUnreadable[] = {
    {"no permission",
     [](const std::string& path) {
       WriteFileUnder(fs::path(path).parent_path(), "settings.ini", "sound-rate = 48000\n");
       chmod(path.c_str(), 0);
     },
     "Permission denied"},
    {"a FIFO", [](const std::string& path) { mkfifo(path.c_str(), 0666); }, "not a regular file"},
    {"a link to an endless device",
     [](const std::string& path) { symlink("/dev/zero", path.c_str()); }, "not a regular file"},
    {"a folder", [](const std::string& path) { fs::create_directory(path); }, "not a regular file"},
    {"larger than a settings file is",
     [](const std::string& path) {
       WriteFileUnder(fs::path(path).parent_path(), "settings.ini",
                      "sound-rate = 48000\n" + std::string(kMostSettingsFileBytes, '#'));
     },
     "larger than 64 KiB"},
    {"a link to nothing", [](const std::string& path) { symlink("gone.ini", path.c_str()); },
     "a symbolic link to nothing"},
    {"a loop of links",
     [](const std::string& path) {
       symlink("settings.ini", (path + ".other").c_str());
       symlink("settings.ini.other", path.c_str());
     },
     "a loop of symbolic links"},
};

class UnreadableSettingsFile : public testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableSettingsFile, IsNamedUnusedAndNeverWrittenOver) {
  const UnreadableCase& c = GetParam();
  TempDir dir;
  chmod(dir.path.c_str(), 0777);
  const std::string path = dir.path + "/settings.ini";
  c.make(path);
  const auto before = Listing(dir.path);
  const std::string report = AsUnprivileged([&] {
    ClearSettingSources();
    unsetenv("DEMO_SOUND_RATE");
    LoadSettingsFile(path, true);
    std::string seen = "loaded '" + LoadedSettingsFile() + "'\n";
    seen += ReadSetting("DEMO_SOUND_RATE").given ? "rate given\n" : "rate not given\n";
    seen += StoreSettings(path, {{"sound-rate", "22050"}}) ? "stored\n" : "not stored\n";
    return seen;
  });
  const std::string warning =
      "cannot read the settings file " + path + ": " + c.why + "; its settings are not used";
  EXPECT_NE(report.find(warning), std::string::npos) << report;
  EXPECT_NE(report.find(": " + std::string(c.why) + "; the choice is not stored"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("loaded ''\nrate not given\nnot stored\n"), std::string::npos) << report;
  EXPECT_EQ(Listing(dir.path), before) << "the file and its folder are left as they were";
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableSettingsFile, testing::ValuesIn(kUnreadable),
                         [](const auto& info) { return CaseName(info.param.name); });

class SettingsFileTest : public testing::Test {
 protected:
  void SetUp() override {
    chmod(dir_.path.c_str(), 0777);
    ClearSettingSources();
    for (const char* name : {"DEMO_SOUND_RATE", "DEMO_SOUND_DEVICE", "DEMO_ASPECT"}) unsetenv(name);
  }
  void TearDown() override { ClearSettingSources(); }
  // Loads the file afresh, with what it says on standard error.
  std::string Load() {
    ClearSettingSources();
    testing::internal::CaptureStderr();
    LoadSettingsFile(path_, false);
    return testing::internal::GetCapturedStderr();
  }
  TempDir dir_;
  std::string path_ = dir_.path + "/settings.ini";
};

TEST_F(SettingsFileTest, AKeySetTwiceIsNamedAndTheSetUpRewritesTheLineThatIsRead) {
  dir_.Write("settings.ini", "sound-rate = 22050\n# between\nsound-rate = 48000\n");
  const std::string err = Load();
  EXPECT_NE(
      err.find("settings.ini:3: sound-rate is set again (first on line 1); this line is used"),
      std::string::npos)
      << err;
  EXPECT_EQ(ReadSetting("DEMO_SOUND_RATE").number, 48000);
  ASSERT_TRUE(StoreSettings(path_, {{"sound-rate", "44100"}}));
  EXPECT_EQ(ReadFileBytes(path_), "sound-rate = 22050\n# between\nsound-rate = 44100\n");
  Load();
  EXPECT_EQ(ReadSetting("DEMO_SOUND_RATE").number, 44100) << "the stored choice is the one read";
}

TEST_F(SettingsFileTest, ALinkStaysALinkAndItsTargetIsRewritten) {
  dir_.Write("dotfiles/settings.ini", "aspect = square\n");
  fs::create_symlink("dotfiles/settings.ini", path_);
  chmod((dir_.path + "/dotfiles/settings.ini").c_str(), 0600);
  Load();
  EXPECT_EQ(LoadedSettingsFile(), path_);
  ASSERT_TRUE(StoreSettings(path_, {{"sound-rate", "22050"}}));
  EXPECT_TRUE(fs::is_symlink(path_));
  EXPECT_EQ(ReadFileBytes(dir_.path + "/dotfiles/settings.ini"),
            "aspect = square\nsound-rate = 22050\n");
  struct stat info;
  stat(path_.c_str(), &info);
  EXPECT_EQ(info.st_mode & 0777, 0600u) << "the user's permissions are kept";
  EXPECT_EQ(Listing(dir_.path + "/dotfiles").size(), 1u) << "no temporary file is left";
  EXPECT_EQ(Listing(dir_.path).size(), 2u);
}

TEST_F(SettingsFileTest, AByteOrderMarkIsSkippedAndWarningsAreEscaped) {
  dir_.Write("settings.ini",
             "\xEF\xBB\xBF"
             "aspect = square\n\x1B[2Jcolour = \xFF\n");
  const std::string err = Load();
  EXPECT_EQ(ReadSetting("DEMO_ASPECT").number, kAspectSquare) << err;
  EXPECT_NE(err.find("settings.ini:2: not a setting: '\\e[2Jcolour = \\xff'"), std::string::npos)
      << err;
  EXPECT_EQ(err.find('\x1B'), std::string::npos);
}

TEST_F(SettingsFileTest, AHugeValueIsQuotedAsAnExcerpt) {
  dir_.Write("settings.ini", "sound-mode = " + std::string(60000, 'x') + "\n");
  Load();
  testing::internal::CaptureStderr();
  ReadSetting("DEMO_SOUND_MODE");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_LT(err.size(), 400u) << err.substr(0, 400);
  EXPECT_NE(err.find("settings.ini:1: sound-mode = xxx"), std::string::npos) << err.substr(0, 400);
}

// Two programs starting for the first time at once each write a template
// under a name of their own: neither's is taken for the other's.
TEST_F(SettingsFileTest, FirstRunsAtOnceLeaveOneWholeFile) {
  const std::string nested = dir_.path + "/config/sailing-demo/settings.ini";
  pid_t children[4];
  for (pid_t& child : children) {
    child = fork();
    if (child == 0) {
      LoadSettingsFile(nested, true);
      _exit(LoadedSettingsFile() == nested ? 0 : 1);
    }
  }
  for (pid_t child : children) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  }
  EXPECT_EQ(ReadFileBytes(nested), SettingsFileTemplate());
  EXPECT_EQ(Listing(dir_.path + "/config/sailing-demo").size(), 1u) << "no temporary file is left";
}

// A write cut short (a full disk: a file-size limit stands in for it)
// leaves neither the file nor its temporary beside it.
TEST_F(SettingsFileTest, AFailedWriteLeavesNothingBehind) {
  const std::string report = AsUnprivileged([&] {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit limit = {512, 512};
    setrlimit(RLIMIT_FSIZE, &limit);
    LoadSettingsFile(path_, true);
    return "loaded '" + LoadedSettingsFile() + "'\n";
  });
  EXPECT_NE(report.find("cannot write the settings file " + path_ + ": File too large"),
            std::string::npos)
      << report;
  EXPECT_NE(report.find("loaded ''"), std::string::npos) << report;
  EXPECT_TRUE(Listing(dir_.path).empty());
}

}  // namespace
