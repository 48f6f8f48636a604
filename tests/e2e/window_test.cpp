// The real program in a real window, under a virtual X server with SDL's
// dummy audio driver: it opens at its default size, answers while it plays,
// ends cleanly when the window is closed or it is signalled, and shows the
// same pixels as the headless renderer.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>
#include <thread>

#include "demo/show_sequence.h"
#include "platform/seek.h"
#include "tests/support/background.h"
#include "tests/support/case_name.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

using Env = std::vector<std::pair<std::string, std::string>>;

class RealWindow : public testing::Test {
 protected:
  void SetUp() override {
    if (access("/usr/bin/Xvfb", X_OK) != 0 || access("/usr/bin/xdotool", X_OK) != 0)
      GTEST_SKIP() << "Xvfb and xdotool are needed (scripts/setup.sh installs them)";
    if (managed_ && access("/usr/bin/openbox", X_OK) != 0)
      GTEST_SKIP() << "openbox is needed (scripts/setup.sh installs it)";
    display_ = StartVirtualX(&server_);
    ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
    if (managed_) {
      ASSERT_TRUE(StartWindowManager(display_, dir_.path, &manager_))
          << "openbox did not take the screen: " << ReadFileBytes(manager_.errPath);
    }
  }
  void TearDown() override {
    KillBackground(&show_);
    KillBackground(&manager_);
    KillBackground(&server_);
  }

  Env ShowEnv(Env extra = {}) const {
    // The X libraries keep allocations until the process ends; in a sanitizer
    // build those are not the show's leaks.
    Env env = {{"DISPLAY", display_},
               {"SDL_AUDIODRIVER", "dummy"},
               {"SDL_VIDEODRIVER", "x11"},
               {"ASAN_OPTIONS", "detect_leaks=0"}};
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
  }

  void StartShow(Env extra = {}, std::vector<std::string> args = {}) {
    args.insert(args.begin(), BinaryPath("demo"));
    show_ = StartBackground(args, DEMO_DATA_DIR, ShowEnv(std::move(extra)), dir_.path + "/demo");
    ASSERT_GT(show_.pid, 0);
  }

  // A key typed at the window, as a user at the keyboard would.
  void PressKey(const std::string& id, const char* key) {
    CommandOutput({"xdotool", "windowfocus", "--sync", id}, XEnv());
    CommandOutput({"xdotool", "key", key}, XEnv());
  }

  // The show's window id, once it is mapped.
  std::string WaitForWindow() {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      std::string id =
          CommandOutput({"xdotool", "search", "--onlyvisible", "--name", "^Sailing demo"}, XEnv());
      if (!id.empty()) return id.substr(0, id.find('\n'));
      if (WaitBackground(&show_, 0.1) >= 0) break;
    }
    return "";
  }

  Env XEnv() const { return {{"DISPLAY", display_}}; }

  // xdotool's account of the show's window. On a loaded machine the window
  // found a moment ago can be gone before the question (SDL may make it
  // again while the show opens): then the window is looked for again.
  std::string Geometry(const std::string& found) {
    std::string id = found;
    for (int tries = 0; tries < 5 && !id.empty(); ++tries) {
      std::string geometry = CommandOutput({"xdotool", "getwindowgeometry", id}, XEnv());
      if (!geometry.empty()) return geometry;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      id = WaitForWindow();
    }
    return "";
  }

  // Ends the show and waits until the server no longer lists its window, so
  // that the next case of a loop finds its own.
  void EndShow() {
    KillBackground(&show_);
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (std::chrono::steady_clock::now() < deadline &&
           !CommandOutput({"xdotool", "search", "--name", "^Sailing demo"}, XEnv()).empty())
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }

  // F12 twice, `apartMs` apart, while paused: the second screenshot is of
  // the same refresh and takes the name beside the first. The first's name,
  // or "" when none came.
  std::string ShootTwiceWhilePaused(const std::string& id, const std::string& shots, int apartMs);

  std::string Stdout() const { return ReadFileBytes(show_.outPath); }
  std::string Stderr() const { return ReadFileBytes(show_.errPath); }

  // The window's title and the icon the desktop entry names, 64 x 64 from
  // tools/icongen.
  void ExpectTitleAndIcon(const std::string& id) {
    EXPECT_EQ(CommandOutput({"xdotool", "getwindowname", id}, XEnv()), "Sailing demo");
    const std::string icon = CommandOutput({"xprop", "-id", id, "_NET_WM_ICON"}, XEnv());
    EXPECT_NE(icon.find("Icon (64 x 64)"), std::string::npos) << icon.substr(0, 200);
  }

  TempDir dir_;
  std::string display_;
  bool managed_ = false;  // with a window manager on the display
  Background server_, manager_, show_;
};

// On the 1920 x 1080 desktop the largest whole multiple that leaves room for
// a title bar: twice 640 x 480 with 4:3, twice 640 x 400 with square pixels.
// The window's class is the one the desktop entry names.
TEST_F(RealWindow, OpensAtTheLargestWholeMultipleThatFits) {
  const std::pair<const char*, const char*> cases[] = {{"4:3", "1280x960"}, {"square", "1280x800"}};
  for (const auto& [aspect, size] : cases) {
    StartShow({{"DEMO_ASPECT", aspect}});
    std::string id = WaitForWindow();
    ASSERT_FALSE(id.empty()) << Stderr();
    std::string geometry = Geometry(id);
    EXPECT_NE(geometry.find(std::string("Geometry: ") + size), std::string::npos)
        << aspect << ": " << geometry;
    EXPECT_NE(CommandOutput({"xdotool", "search", "--class", "^sailing-demo$"}, XEnv()), "")
        << "the window class matches the desktop entry";
    EndShow();
  }
}

TEST_F(RealWindow, ClosingTheWindowEndsTheShowWithOne) {
  StartShow();
  std::string id = WaitForWindow();
  ASSERT_FALSE(id.empty()) << Stderr();
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  ASSERT_EQ(WaitBackground(&show_, 0), -1) << "the show ended on its own: " << Stderr();
  pid_t group = show_.pid;
  ProcessOptions withX;
  withX.env = XEnv();
  ProcessResult closed = RunProcess({BinaryPath("close-window"), id}, withX);
  ASSERT_EQ(closed.exitCode, 0) << closed.err;
  EXPECT_EQ(WaitBackground(&show_, 5), 1);
  EXPECT_EQ(Stdout(), "");
  EXPECT_NE(kill(-group, 0), 0) << "something of the show is still running";
}

// Each setting from the settings file, overridden by the command line; a
// size larger than the desktop is clamped and a display that does not exist
// falls back to the first, each with a warning.
TEST_F(RealWindow, TakesItsSizeFromTheSettingsFileAndTheCommandLine) {
  WriteFileUnder(dir_.path, "config/sailing-demo/settings.ini", "window-size = 800x500\n");
  struct Case {
    std::vector<std::string> args;
    const char* geometry;
    const char* warning;
  };
  const Case cases[] = {
      {{}, "Geometry: 800x500", nullptr},
      {{"--window-size=700x500"}, "Geometry: 700x500", nullptr},
      {{"--window-size", "5000x5000"},
       "Geometry: 1920x1080",
       "larger than the desktop's 1920x1080; using 1920x1080"},
      {{"--display=5", "--window-size=640x400"},
       "Geometry: 640x400",
       "--display=5: outside 0 to 0; using the default"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.geometry);
    StartShow({{"XDG_CONFIG_HOME", dir_.path + "/config"}}, c.args);
    std::string id = WaitForWindow();
    ASSERT_FALSE(id.empty()) << Stderr();
    std::string geometry = Geometry(id);
    EXPECT_NE(geometry.find(c.geometry), std::string::npos) << geometry;
    EndShow();
    if (c.warning) {
      EXPECT_NE(Stderr().find(c.warning), std::string::npos) << Stderr();
    }
  }
}

TEST_F(RealWindow, QuitsOnQWithTheWindowCloseCode) {
  StartShow();
  std::string id = WaitForWindow();
  ASSERT_FALSE(id.empty()) << Stderr();
  pid_t group = show_.pid;
  PressKey(id, "q");
  EXPECT_EQ(WaitBackground(&show_, 5), 1) << Stderr();
  EXPECT_EQ(Stdout(), "");
  EXPECT_NE(kill(-group, 0), 0) << "something of the show is still running";
}

std::string RawRgb(const std::string& png, const Env& env = {});

// The screenshots in `folder`, by name; not one still being written under
// its hidden temporary name.
std::vector<std::string> Shots(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code ignored;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ignored))
    if (entry.path().filename().string()[0] != '.')
      names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Waits for the folder to hold `count` screenshots.
std::vector<std::string> WaitForShots(const std::string& folder, size_t count) {
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
  std::vector<std::string> names = Shots(folder);
  while (names.size() < count && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    names = Shots(folder);
  }
  return names;
}

std::string RealWindow::ShootTwiceWhilePaused(const std::string& id, const std::string& shots,
                                              int apartMs) {
  PressKey(id, "F12");
  std::vector<std::string> first = WaitForShots(shots, 1);
  if (first.size() != 1u) return "";
  std::this_thread::sleep_for(std::chrono::milliseconds(apartMs));
  PressKey(id, "F12");
  const std::string again = first[0].substr(0, first[0].size() - 4) + "-1.png";
  EXPECT_EQ(WaitForShots(shots, 2), (std::vector<std::string>{again, first[0]}))
      << "paused, the refresh moved on";
  return first[0];
}

long long RefreshOf(const std::string& name) {
  return std::atoll(name.substr(std::string("sailing-demo-").size()).c_str());
}

// F12 saves the screen the window shows, named with its refresh, and it is
// the picture the headless renderer gives for that refresh. While paused the
// show's clock stands still: every screenshot then has the same refresh, and
// the next takes a fresh name beside the first instead of replacing it.
TEST_F(RealWindow, SavesTheScreenOnF12AndHoldsTheClockWhilePaused) {
  const std::string shots = dir_.path + "/shots";
  std::filesystem::create_directories(shots);
  StartShow({{"DEMO_SCREENSHOT_DIR", shots}});
  std::string id = WaitForWindow();
  ASSERT_FALSE(id.empty()) << Stderr();
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  PressKey(id, "p");
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  EXPECT_EQ(CommandOutput({"xdotool", "getwindowname", id}, XEnv()), "Sailing demo (paused)");
  const std::string first = ShootTwiceWhilePaused(id, shots, 1500);
  ASSERT_FALSE(first.empty()) << Stderr();
  const std::string again = first.substr(0, first.size() - 4) + "-1.png";
  PressKey(id, "p");
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  PressKey(id, "F12");
  std::vector<std::string> all = WaitForShots(shots, 3);
  ASSERT_EQ(all.size(), 3u) << Stderr();
  EXPECT_EQ(ReadFileBytes(shots + "/" + again), ReadFileBytes(shots + "/" + first));
  long long paused = RefreshOf(first), resumed = RefreshOf(all[2]);
  EXPECT_GT(resumed, paused + 20);
  EXPECT_LT(resumed, paused + 100)
      << "the pause (1.5 s) is not counted, only the half second after";

  std::string reference = dir_.path + "/reference.png";
  ProcessResult png = RunDemoTool({"png", std::to_string(paused), reference}, {DEMO_DATA_DIR});
  ASSERT_EQ(png.exitCode, 0) << png.err;
  EXPECT_TRUE(ReadFileBytes(shots + "/" + first) == ReadFileBytes(reference))
      << "the screenshot differs from demo-tool png";
  EXPECT_EQ(RawRgb(reference).size(), 640u * 400 * 3);
}

// The whole show in real time, about two and a half minutes: every step,
// the music from start to shutdown, the closing message, exit code 0.
TEST_F(RealWindow, PlaysTheWholeShowToTheClosingMessage) {
  StartShow();
  ASSERT_FALSE(WaitForWindow().empty()) << Stderr();
  int code = WaitBackground(&show_, 400);
  EXPECT_EQ(code, 0) << Stderr();
  EXPECT_NE(
      Stdout().find(
          "KELP IS SEARCHING FOR A MUSICIAN!\n\nIf you've got the tallent,\ncontact us at:  "),
      std::string::npos)
      << Stdout();
  EXPECT_EQ(Stderr().find("MIDAS Error"), std::string::npos) << Stderr();
}

// The signals `pid` has a handler for, as /proc shows them (bit n - 1 for signal n).
unsigned long long CaughtSignals(pid_t pid) {
  std::string status = ReadFileBytes("/proc/" + std::to_string(pid) + "/status");
  size_t at = status.find("SigCgt:");
  return at == std::string::npos ? 0 : std::stoull(status.substr(at + 7), nullptr, 16);
}

struct SignalCase {
  int signal;
  int exitCode;
};

class RealWindowSignals : public RealWindow, public testing::WithParamInterface<SignalCase> {};

TEST_P(RealWindowSignals, EndTheShowWithTheirCode) {
  StartShow();
  ASSERT_FALSE(WaitForWindow().empty()) << Stderr();
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  pid_t group = show_.pid;
  kill(show_.pid, GetParam().signal);
  EXPECT_EQ(WaitBackground(&show_, 5), GetParam().exitCode);
  EXPECT_EQ(Stdout(), "");
  EXPECT_NE(kill(-group, 0), 0) << "something of the show is still running";
}

// As early as the program catches the signal at all, while the sound device
// is still being probed: the program's own handler must be the one that does.
TEST_P(RealWindowSignals, EndTheShowWithTheirCodeFromTheFirstMoment) {
  StartShow();
  const unsigned long long bit = 1ULL << (GetParam().signal - 1);
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while ((CaughtSignals(show_.pid) & bit) == 0 && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  ASSERT_NE(CaughtSignals(show_.pid) & bit, 0u) << "the signal is never caught";
  kill(show_.pid, GetParam().signal);
  EXPECT_EQ(WaitBackground(&show_, 20), GetParam().exitCode) << Stderr();
}

INSTANTIATE_TEST_SUITE_P(Cases, RealWindowSignals,
                         testing::Values(SignalCase{SIGTERM, 143}, SignalCase{SIGINT, 130},
                                         SignalCase{SIGHUP, 129}));

std::string RawRgb(const std::string& png, const Env& env) {
  return CommandOutput({"convert", png, "-depth", "8", "rgb:-"}, env);
}

// With square pixels and whole-multiple scaling at 640 x 400 the window shows
// screen memory one to one, so it must equal the headless capture of a
// refresh of the same slide.
TEST_F(RealWindow, ShowsTheSamePixelsAsTheHeadlessRenderer) {
  std::string reference = dir_.path + "/reference.png";
  ProcessResult png = RunDemoTool({"png", "120", reference}, {DEMO_DATA_DIR});
  ASSERT_EQ(png.exitCode, 0) << png.out << png.err;
  std::string expected = RawRgb(reference);
  ASSERT_EQ(expected.size(), 640u * 400 * 3);

  StartShow(
      {{"DEMO_ASPECT", "square"}, {"DEMO_SCALING", "integer"}, {"DEMO_WINDOW_SIZE", "640x400"}});
  std::string id = WaitForWindow();
  ASSERT_FALSE(id.empty()) << Stderr();
  std::string shot = dir_.path + "/shot.png";
  std::string seen;
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(4);
  while (std::chrono::steady_clock::now() < deadline && seen != expected) {
    CommandOutput({"import", "-window", id, shot}, XEnv());
    seen = RawRgb(shot);
  }
  EXPECT_TRUE(seen == expected)
      << "the window never showed the first slide as the headless run does";
}

// A setting the window cannot take is warned about by name, as the user gave
// it, and the window opens all the same, with the default or the nearest
// valid value.
struct SettingCase {
  const char* name;  // a variable, or an option: "--window-size"
  const char* value;
  const char* warning;   // a line of standard error
  const char* geometry;  // what xdotool reports of the window
};

const SettingCase kSettingCases[] = {
    {"DEMO_WINDOW_SIZE", "99999x99999",
     "demo: DEMO_WINDOW_SIZE=99999x99999: larger than the desktop's 1920x1080; using 1920x1080\n",
     "Geometry: 1920x1080"},
    {"--window-size", "3000x2000",
     "demo: --window-size=3000x2000: larger than the desktop's 1920x1080; using 1920x1080\n",
     "Geometry: 1920x1080"},
    {"DEMO_WINDOW_SIZE", "99999999x400",
     "demo: DEMO_WINDOW_SIZE=99999999x400: larger than the desktop's 1920x1080; using 1920x400\n",
     "Geometry: 1920x400"},
    {"DEMO_WINDOW_SIZE", "-640x-400",
     "demo: DEMO_WINDOW_SIZE=-640x-400: expected WIDTHxHEIGHT, e.g. 960x720; using the default\n",
     "Geometry: 1280x960"},
    {"DEMO_DISPLAY", "99999999999",
     "demo: DEMO_DISPLAY=99999999999: outside 0 to 0; using the default\n", "Position: 320,60"},
    {"DEMO_START_TICKS", "-5",
     "demo: DEMO_START_TICKS=-5: expected BIOS ticks from 0 to 1573039 (0x1800AF); using the "
     "default\n",
     "Geometry: 1280x960"},
};

class RealWindowSettings : public RealWindow, public testing::WithParamInterface<SettingCase> {};

TEST_P(RealWindowSettings, WarnAndFallBack) {
  const std::string name = GetParam().name;
  if (name.rfind("--", 0) == 0)
    StartShow({}, {name + "=" + GetParam().value});
  else
    StartShow({{name, GetParam().value}});
  std::string id = WaitForWindow();
  ASSERT_FALSE(id.empty()) << Stderr();
  std::string geometry = Geometry(id);
  EXPECT_NE(geometry.find(GetParam().geometry), std::string::npos) << geometry;
  EXPECT_NE(Stderr().find(GetParam().warning), std::string::npos) << Stderr();
}

INSTANTIATE_TEST_SUITE_P(Cases, RealWindowSettings, testing::ValuesIn(kSettingCases),
                         [](const testing::TestParamInfo<SettingCase>& info) {
                           return CaseName(std::string(info.param.name) +
                                           std::to_string(info.index));
                         });
// What SDL's disk audio driver wrote from byte `from` on holds sound.
bool HoldsSound(const std::string& path, size_t from, size_t* size) {
  const std::string bytes = ReadFileBytes(path);
  *size = bytes.size();
  return from < bytes.size() && bytes.find_first_not_of('\0', from) != std::string::npos;
}

// M silences the music at once and brings it back; the audio goes to a file
// through SDL's disk driver, at the pace of a sound card.
TEST_F(RealWindow, MutesAndUnmutesTheMusicOnM) {
  const std::string audio = dir_.path + "/audio.raw";
  StartShow({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", audio}});
  std::string id = WaitForWindow();
  ASSERT_FALSE(id.empty()) << Stderr();
  std::this_thread::sleep_for(std::chrono::milliseconds(1500));
  size_t size = 0;
  EXPECT_TRUE(HoldsSound(audio, 0, &size)) << "the music plays: " << size << " bytes";
  PressKey(id, "m");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  size_t muted = 0;
  HoldsSound(audio, 0, &muted);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  EXPECT_FALSE(HoldsSound(audio, muted, &size)) << "muted from byte " << muted << " to " << size;
  EXPECT_GT(size, muted + 44100 * 4 / 4);
  EXPECT_EQ(CommandOutput({"xdotool", "getwindowname", id}, XEnv()), "Sailing demo (muted)");
  PressKey(id, "m");
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  size_t unmuted = 0;
  HoldsSound(audio, 0, &unmuted);
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  EXPECT_TRUE(HoldsSound(audio, unmuted, &size)) << "back from byte " << unmuted;
}

// Integer scaling with 4:3 takes each of the 400 rows a whole number of
// times (twice in a 1280 x 960 window) and stretches only the columns.
TEST_F(RealWindow, IntegerScalingWithFourToThreeKeepsTheRowsEven) {
  StartShow({{"DEMO_SCALING", "integer"}, {"DEMO_WINDOW_SIZE", "1280x960"}});
  std::string id = WaitForWindow();
  ASSERT_FALSE(id.empty()) << Stderr();
  std::this_thread::sleep_for(std::chrono::milliseconds(800));
  std::string shot = dir_.path + "/shot.png";
  CommandOutput({"import", "-window", id, shot}, XEnv());
  const std::string rgb = RawRgb(shot);
  ASSERT_EQ(rgb.size(), 1280u * 960 * 3);
  auto row = [&rgb](int y) { return rgb.substr(size_t(y) * 1280 * 3, 1280 * 3); };
  int distinct = 0;
  for (int y = 80; y < 880; y += 2) {
    ASSERT_EQ(row(y), row(y + 1)) << "rows " << y << " and " << y + 1 << " show one screen row";
    distinct += row(y) != row(y + 2);
  }
  EXPECT_GT(distinct, 100) << "the picture is on screen";
  EXPECT_EQ(row(79), std::string(1280 * 3, '\0')) << "the letterbox above the picture";
}

// Seeking. The show runs there unseen and the window shows the target's
// picture first; paused, it stays on it, so that the window (square pixels,
// whole multiples, 640 x 400: the screen one to one) and a screenshot named
// with its refresh can be compared with the headless renderer.
class RealWindowSeek : public RealWindow {
 protected:
  // The step names first: the note a seek leaves in the title bar lasts
  // only a second and a half.
  void SetUp() override {
    RealWindow::SetUp();
    if (!IsSkipped()) {
      ASSERT_EQ(StepNames().size(), static_cast<size_t>(kShowStepCount));
    }
  }

  // Without the notes over the picture unless asked for, so that the window
  // shows the screen alone.
  Env OneToOne(Env extra = {}, const char* notes = "off") const {
    Env env = {{"DEMO_ASPECT", "square"},
               {"DEMO_SCALING", "integer"},
               {"DEMO_WINDOW_SIZE", "640x400"},
               {"DEMO_SCREENSHOT_DIR", Shots()},
               {"DEMO_NOTES", notes}};
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
  }

  std::string Shots() const { return dir_.path + "/shots"; }

  // Waits for the title bar's note to be `note` (the step and the time
  // after a seek); false after 20 seconds or when the show ended.
  bool WaitForTitle(const std::string& id, const std::string& note) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < deadline) {
      title_ = CommandOutput({"xdotool", "getwindowname", id}, XEnv());
      if (title_ == "Sailing demo (" + note + ")") return true;
      if (WaitBackground(&show_, 0.02) >= 0) return false;
    }
    return false;
  }

  // The picture the headless renderer gives for `refresh`, as raw RGB.
  std::string Reference(long long refresh) {
    std::string path = dir_.path + "/reference-" + std::to_string(refresh) + ".png";
    ProcessResult png = RunDemoTool({"png", std::to_string(refresh), path}, {DEMO_DATA_DIR});
    EXPECT_EQ(png.exitCode, 0) << png.err;
    return RawRgb(path);
  }

  // The show's timeline, for the step names and first refreshes.
  const std::vector<std::string>& StepNames() {
    if (names_.empty()) {
      ProcessResult list = RunProcess({BinaryPath("demo"), "--list-steps"}, {DEMO_DATA_DIR});
      std::istringstream in(list.out);
      std::string line;
      std::getline(in, line);
      while (std::getline(in, line)) {
        std::istringstream row(line);
        int step;
        std::string time;
        long long first;
        row >> step >> time >> first;
        std::string name;
        std::getline(row, name);
        names_.push_back(name.substr(name.find_first_not_of(' ')));
        firsts_.push_back(first);
      }
    }
    return names_;
  }

  // The note for `refresh`: the name of the step on screen there and the time.
  std::string Note(long long refresh) {
    const std::vector<std::string>& names = StepNames();
    size_t step = 0;
    while (step + 1 < firsts_.size() && firsts_[step + 1] <= refresh) ++step;
    long long tenths = refresh * 10 / 70;
    char time[32];
    std::snprintf(time, sizeof time, "%lld:%02lld.%lld", tenths / 600, tenths / 10 % 60,
                  tenths % 10);
    return names[step] + ", " + time;
  }

  // Each viewer key's note is drawn over the picture: the window differs
  // from the screen F12 saves where the note stands (the top left) and
  // nowhere else.
  void ExpectNotesOverThePicture() {
    std::filesystem::create_directories(Shots());
    StartShow(OneToOne({}, "on"), {"--start-at", "1500", "--paused"});
    std::string id = WaitForWindow();
    ASSERT_FALSE(id.empty()) << Stderr();
    ASSERT_TRUE(WaitForTitle(id, Note(1500))) << title_ << "\n" << Stderr();
    PressKey(id, "p");  // playing on, to be paused again by the first case
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    struct Case {
      const char* key;
      const char* title;  // the title bar's note; null: where the seek lands
    };
    const Case cases[] = {
        {"p", "paused"}, {"m", "muted"}, {"plus", "volume 100%"}, {"Right", nullptr}};
    const size_t noteRows = 80, row = 640 * 3;
    long long refresh = -1;
    std::vector<std::string> before;
    for (const Case& c : cases) {
      SCOPED_TRACE(c.key);
      PressKey(id, c.key);
      const std::string title = c.title ? c.title : Note(refresh + kRefreshesPerSkip);
      ASSERT_TRUE(WaitForTitle(id, title)) << title_ << "\n" << Stderr();
      // The title changes as the key is taken; the window's picture with its
      // note follows at the next present. The note stays 1.5 s.
      std::this_thread::sleep_for(std::chrono::milliseconds(300));
      const std::string shot = dir_.path + "/window.png";
      CommandOutput({"import", "-window", id, shot}, XEnv());
      const std::string seen = RawRgb(shot);
      PressKey(id, "F12");
      std::vector<std::string> names = WaitForShots(Shots(), before.size() + 1);
      ASSERT_EQ(names.size(), before.size() + 1) << Stderr();
      std::string name;
      for (const std::string& n : names)
        if (std::find(before.begin(), before.end(), n) == before.end()) name = n;
      before = names;
      refresh = RefreshOf(name);
      // The screenshot is the screen; that it is the headless renderer's
      // picture of its refresh is the seek tests' to hold, from a paused
      // start: a pause taken while playing holds whatever frame a slow machine
      // drew last, a refresh or two behind the clock, and a seek carries on
      // from there.
      const std::string expected = RawRgb(Shots() + "/" + name);
      ASSERT_EQ(seen.size(), expected.size());
      EXPECT_NE(seen.substr(0, noteRows * row), expected.substr(0, noteRows * row))
          << "no note over the picture";
      EXPECT_TRUE(seen.substr(noteRows * row) == expected.substr(noteRows * row))
          << "the window differs from the screen away from the note";
    }
  }

  // Paused, every key lands on its refresh exactly: the screenshot is named
  // with it and holds its picture, with the notes (`notes`: "on" or "off")
  // over the window or not.
  void ExpectKeysLandOnTheirRefreshes(const char* notes) {
    std::filesystem::create_directories(Shots());
    StartShow(OneToOne({}, notes), {"--start-at", "1000", "--paused"});
    std::string id = WaitForWindow();
    ASSERT_FALSE(id.empty()) << Stderr();
    ASSERT_TRUE(WaitForTitle(id, Note(1000))) << title_ << "\n" << Stderr();
    struct Case {
      const char* key;
      long long landing;
    };
    const Case cases[] = {{"Right", 1700},
                          {"Left", 1000},
                          {"Next", firsts_[3]},
                          {"Prior", firsts_[2]},
                          {"Right", firsts_[2] + 700},
                          {"Home", 0}};
    size_t count = 0;
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.key) + " to " + std::to_string(c.landing));
      PressKey(id, c.key);
      ASSERT_TRUE(WaitForTitle(id, Note(c.landing))) << title_ << "\n" << Stderr();
      PressKey(id, "F12");
      std::vector<std::string> names = WaitForShots(Shots(), ++count);
      ASSERT_EQ(names.size(), count) << Stderr();
      char expected[64];
      std::snprintf(expected, sizeof expected, "sailing-demo-%05lld.png", c.landing);
      EXPECT_NE(std::find(names.begin(), names.end(), expected), names.end()) << names.back();
      EXPECT_TRUE(RawRgb(Shots() + "/" + expected) == Reference(c.landing))
          << "the picture differs from demo-tool png";
    }
  }

  std::string title_;
  std::vector<std::string> names_;
  std::vector<long long> firsts_;
};

TEST_F(RealWindowSeek, ShowsTheTargetsPictureFirst) {
  struct Case {
    std::vector<std::string> args;
    long long target;
  };
  const Case cases[] = {
      {{"--start-at", "120"}, 120},     {{"--start-at", "1500"}, 1500},
      {{"--start-at", "0:57.2"}, 4004}, {{"--start-step", "11"}, firsts_[10]},
      {{"--start-at", "9911"}, 9911},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    std::string expected = Reference(c.target);
    ASSERT_EQ(expected.size(), 640u * 400 * 3);
    std::vector<std::string> args = c.args;
    args.push_back("--paused");
    StartShow(OneToOne(), args);
    std::string id = WaitForWindow();
    ASSERT_FALSE(id.empty()) << Stderr();
    ASSERT_TRUE(WaitForTitle(id, Note(c.target))) << title_ << "\n" << Stderr();
    std::string shot = dir_.path + "/window.png";
    CommandOutput({"import", "-window", id, shot}, XEnv());
    EXPECT_TRUE(RawRgb(shot) == expected) << "the window does not show demo-tool png " << c.target;
    KillBackground(&show_);
  }
}

// The window draws only when the picture changes, or when the window
// itself needs it: paused, a resize shows the picture at the new size and a
// window unmapped and mapped again (its contents lost) shows it again.
TEST_F(RealWindowSeek, RedrawsAStillPictureWhenTheWindowNeedsIt) {
  const std::string expected = Reference(1500);
  ASSERT_EQ(expected.size(), 640u * 400 * 3);
  StartShow(OneToOne(), {"--start-at", "1500", "--paused"});
  std::string id = WaitForWindow();
  ASSERT_FALSE(id.empty()) << Stderr();
  ASSERT_TRUE(WaitForTitle(id, Note(1500))) << title_ << "\n" << Stderr();
  // Twice the size in both directions: every pixel a 2 x 2 block.
  std::string twice(1280u * 800 * 3, '\0');
  for (size_t y = 0; y < 800; ++y)
    for (size_t x = 0; x < 1280; ++x)
      for (size_t c = 0; c < 3; ++c)
        twice[(y * 1280 + x) * 3 + c] = expected[((y / 2) * 640 + x / 2) * 3 + c];
  const std::string shot = dir_.path + "/window.png";
  auto shows = [&](const std::string& want) {
    for (int attempt = 0; attempt < 50; ++attempt) {
      CommandOutput({"import", "-window", id, shot}, XEnv());
      if (RawRgb(shot) == want) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  };
  // At the screen's corner, so that all of it is on the screen to be read.
  CommandOutput({"xdotool", "windowmove", "--sync", id, "0", "0"}, XEnv());
  CommandOutput({"xdotool", "windowsize", "--sync", id, "1280", "800"}, XEnv());
  EXPECT_TRUE(shows(twice)) << "resized, the window does not show demo-tool png 1500 at 2x";
  CommandOutput({"xdotool", "windowunmap", "--sync", id}, XEnv());
  CommandOutput({"xdotool", "windowmap", "--sync", id}, XEnv());
  EXPECT_TRUE(shows(twice)) << "mapped again, the window does not show its picture";
  KillBackground(&show_);
}

// Paused, every key lands on its refresh exactly: the screenshot is named
// with it and holds its picture, as the show has carried on or, for Left,
// Page Up and Home, started again.
TEST_F(RealWindowSeek, TheKeysLandOnTheirRefreshes) { ExpectKeysLandOnTheirRefreshes("off"); }

// The music after a seek, as SDL's disk driver writes it, is the show's WAV
// from the target on; the silence before it is the seek's.
TEST_F(RealWindowSeek, TheMusicGoesOnFromTheTarget) {
  const long long target = 3000;
  std::string wavPath = dir_.path + "/show.wav";
  ASSERT_EQ(RunDemoTool({"run", "--wav", wavPath}, {DEMO_DATA_DIR}).exitCode, 0);
  std::string wav = ReadFileBytes(wavPath).substr(44 + target * 630 * 4);
  std::string raw = dir_.path + "/disk.raw";
  StartShow({{"SDL_AUDIODRIVER", "disk"}, {"SDL_DISKAUDIOFILE", raw}, {"SDL_DISKAUDIODELAY", "4"}},
            {"--start-at", std::to_string(target)});
  std::string id = WaitForWindow();
  ASSERT_FALSE(id.empty()) << Stderr();
  ASSERT_TRUE(WaitForTitle(id, Note(target))) << title_ << "\n" << Stderr();
  auto firstSound = [](const std::string& bytes) { return bytes.find_first_not_of('\0'); };
  // Two seconds of music, however long the silence of the seek before it.
  auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  std::string disk;
  while (std::chrono::steady_clock::now() < deadline) {
    disk = ReadFileBytes(raw);
    size_t first = firstSound(disk);
    if (first != std::string::npos && disk.size() - first > 44100 * 4 * 2) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  KillBackground(&show_);
  disk = ReadFileBytes(raw);
  size_t from = firstSound(disk), at = firstSound(wav);
  ASSERT_NE(from, std::string::npos) << "the disk driver wrote silence only";
  size_t common = std::min(disk.size() - from, wav.size() - at) / 4096 * 4096;
  // The last buffer may be cut short by the end of the process.
  ASSERT_GT(common, 44100u * 4);
  common -= 4096;
  EXPECT_TRUE(disk.compare(from, common, wav, at, common) == 0);
}

// Each viewer key's note stands over the picture and never in it: with the
// notes off the window is the screen again, byte for byte the headless
// renderer's picture.
TEST_F(RealWindowSeek, NotesShowOverThePictureAndNeverInIt) {
  ExpectNotesOverThePicture();
  if (HasFatalFailure()) return;
  KillBackground(&show_);

  StartShow(OneToOne(), {"--start-at", "1500", "--paused"});
  std::string id = WaitForWindow();
  ASSERT_FALSE(id.empty()) << Stderr();
  ASSERT_TRUE(WaitForTitle(id, Note(1500))) << title_ << "\n" << Stderr();
  PressKey(id, "m");
  ASSERT_TRUE(WaitForTitle(id, "muted")) << title_;
  const std::string shot = dir_.path + "/plain.png";
  CommandOutput({"import", "-window", id, shot}, XEnv());
  EXPECT_TRUE(RawRgb(shot) == Reference(1500)) << "notes off, the window still shows one";
}

// An ESC in a slide waits for the next scene that reads keys, and the window
// says so: a note much wider than "Paused" stands over the picture while the
// show plays on.
TEST_F(RealWindowSeek, TellsOfAnEscapeThatWaitsForTheNextScene) {
  StartShow(OneToOne({}, "on"), {"--start-at", "120", "--paused"});
  std::string id = WaitForWindow();
  ASSERT_FALSE(id.empty()) << Stderr();
  ASSERT_TRUE(WaitForTitle(id, Note(120))) << title_ << "\n" << Stderr();
  ASSERT_TRUE(WaitForTitle(id, "paused")) << title_;
  std::this_thread::sleep_for(std::chrono::milliseconds(700));  // the seek's note has faded
  const std::string expected = Reference(120);
  const std::string shot = dir_.path + "/window.png";
  // Rows 0 to 79 from column 200 on: right of "Paused", under the wide note.
  auto right = [](const std::string& rgb) {
    std::string part;
    for (size_t y = 0; y < 80; ++y) part += rgb.substr((y * 640 + 200) * 3, 440 * 3);
    return part;
  };
  CommandOutput({"import", "-window", id, shot}, XEnv());
  const std::string paused = RawRgb(shot);
  ASSERT_EQ(paused.size(), expected.size());
  EXPECT_NE(paused.substr(0, 80 * 640 * 3), expected.substr(0, 80 * 640 * 3)) << "no Paused note";
  EXPECT_TRUE(right(paused) == right(expected)) << "the Paused note is as wide as the ESC one";
  PressKey(id, "Escape");
  std::this_thread::sleep_for(std::chrono::milliseconds(400));
  CommandOutput({"import", "-window", id, shot}, XEnv());
  EXPECT_FALSE(right(RawRgb(shot)) == right(expected)) << "no note of the waiting ESC";
  EXPECT_EQ(WaitBackground(&show_, 0), -1) << "the slide read the ESC";
}

// The window is the program's: its title and its icon.
TEST_F(RealWindow, HasTheProgramsTitleAndIcon) {
  StartShow();
  std::string id = WaitForWindow();
  ASSERT_FALSE(id.empty()) << Stderr();
  ExpectTitleAndIcon(id);
}

// Every pause key pauses and resumes, as the title bar says.
TEST_F(RealWindow, PausesOnEachPauseKey) {
  StartShow();
  std::string id = WaitForWindow();
  ASSERT_FALSE(id.empty()) << Stderr();
  for (const char* key : {"space", "p", "Pause"}) {
    SCOPED_TRACE(key);
    auto titleBecomes = [&](const std::string& want) {
      for (int attempt = 0; attempt < 100; ++attempt) {
        if (CommandOutput({"xdotool", "getwindowname", id}, XEnv()) == want) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
      }
      return false;
    };
    PressKey(id, key);
    EXPECT_TRUE(titleBecomes("Sailing demo (paused)"));
    PressKey(id, key);
    EXPECT_TRUE(titleBecomes("Sailing demo"));
  }
}

// Under a window manager, which frames the window, gives it the focus and
// carries out its requests to go fullscreen and back.
class ManagedWindow : public RealWindow {
 protected:
  ManagedWindow() { managed_ = true; }

  // Waits up to five seconds for `holds` to be true.
  template <typename Condition>
  bool WaitUntil(Condition holds) {
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!holds()) {
      if (std::chrono::steady_clock::now() >= deadline) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
  }

  // The manager has the window fullscreen, as its state says, and the
  // window covers the desktop.
  bool Fullscreen(const std::string& id) {
    return CommandOutput({"xprop", "-id", id, "_NET_WM_STATE"}, XEnv())
                   .find("_NET_WM_STATE_FULLSCREEN") != std::string::npos &&
           Size(id) == "1920x1080";
  }

  // The window's size, "WIDTHxHEIGHT".
  std::string Size(const std::string& id) {
    std::string geometry = CommandOutput({"xdotool", "getwindowgeometry", id}, XEnv());
    size_t at = geometry.find("Geometry: ");
    return at == std::string::npos ? "" : geometry.substr(at + 10);
  }

  // The window once the manager has framed it.
  std::string WaitForManagedWindow() {
    std::string id = WaitForWindow();
    if (id.empty()) return "";
    bool framed = WaitUntil([&] {
      return CommandOutput({"xprop", "-id", id, "_NET_FRAME_EXTENTS"}, XEnv()).find(" = ") !=
             std::string::npos;
    });
    return framed ? id : "";
  }
};

// Each way to go fullscreen goes there and back to the window as it was.
// The size is the manager's word that it carried the request out.
TEST_F(ManagedWindow, TogglesFullscreenOnAndOff) {
  StartShow();
  std::string id = WaitForManagedWindow();
  ASSERT_FALSE(id.empty()) << Stderr();
  const std::string windowed = Size(id);
  ASSERT_EQ(windowed, "1280x960");
  struct Case {
    const char* how;
    const char* key;  // null: a double click on the picture
  };
  const Case cases[] = {
      {"f", "f"}, {"F11", "F11"}, {"Alt+Enter", "alt+Return"}, {"a double click", nullptr}};
  auto toggle = [&](const Case& c) {
    if (c.key) return PressKey(id, c.key);
    // At the window's middle whatever its size: the picture is there.
    std::string size = Size(id);
    int w = std::atoi(size.c_str()), h = std::atoi(size.c_str() + size.find('x') + 1);
    CommandOutput({"xdotool", "mousemove", "--window", id, std::to_string(w / 2),
                   std::to_string(h / 2), "click", "--repeat", "2", "--delay", "50", "1"},
                  XEnv());
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    toggle(c);
    EXPECT_TRUE(WaitUntil([&] { return Fullscreen(id); })) << Size(id);
    toggle(c);
    EXPECT_TRUE(WaitUntil([&] { return !Fullscreen(id) && Size(id) == windowed; })) << Size(id);
  }
  EndShow();

  // Started fullscreen, the window it leaves to has the default size.
  StartShow({}, {"--fullscreen"});
  id = WaitForManagedWindow();
  ASSERT_FALSE(id.empty()) << Stderr();
  EXPECT_TRUE(WaitUntil([&] { return Fullscreen(id); })) << Size(id);
  PressKey(id, "f");
  EXPECT_TRUE(WaitUntil([&] { return !Fullscreen(id) && Size(id) == windowed; })) << Size(id);
}

// Space pauses under the manager too: the title says so, F12 twice finds
// the same refresh, and Space again plays on from it.
TEST_F(ManagedWindow, PausesOnSpace) {
  const std::string shots = dir_.path + "/shots";
  std::filesystem::create_directories(shots);
  StartShow({{"DEMO_SCREENSHOT_DIR", shots}}, {"--start-at", "1500"});
  std::string id = WaitForManagedWindow();
  ASSERT_FALSE(id.empty()) << Stderr();
  auto titled = [&](const char* want) {
    return WaitUntil([&] {
      return CommandOutput({"xdotool", "getwindowname", id}, XEnv()) == want;
    });
  };
  ASSERT_TRUE(titled("Sailing demo")) << "the seek's note is still in the title";
  PressKey(id, "space");
  ASSERT_TRUE(titled("Sailing demo (paused)"));
  const std::string first = ShootTwiceWhilePaused(id, shots, 500);
  ASSERT_FALSE(first.empty()) << Stderr();
  PressKey(id, "space");
  ASSERT_TRUE(titled("Sailing demo"));
  EXPECT_TRUE(WaitUntil([&] {
    PressKey(id, "F12");
    std::vector<std::string> all = WaitForShots(shots, 3);
    return all.size() >= 3 && RefreshOf(all.back()) > RefreshOf(first);
  })) << "playing again, the refresh stands still";
}

// The manager's close, as its close button sends it, ends the show as the
// window's own close does.
TEST_F(ManagedWindow, ClosingThroughTheManagerEndsTheShowWithOne) {
  StartShow();
  std::string id = WaitForManagedWindow();
  ASSERT_FALSE(id.empty()) << Stderr();
  pid_t group = show_.pid;
  ProcessOptions withX;
  withX.env = XEnv();
  ProcessResult closed = RunProcess({BinaryPath("close-window"), "--manager", id}, withX);
  ASSERT_EQ(closed.exitCode, 0) << closed.err;
  EXPECT_EQ(WaitBackground(&show_, 5), 1) << Stderr();
  EXPECT_NE(kill(-group, 0), 0) << "something of the show is still running";
}

TEST_F(ManagedWindow, HasTheProgramsTitleAndIcon) {
  StartShow();
  std::string id = WaitForManagedWindow();
  ASSERT_FALSE(id.empty()) << Stderr();
  ExpectTitleAndIcon(id);
}

class ManagedWindowSeek : public RealWindowSeek {
 protected:
  ManagedWindowSeek() { managed_ = true; }
};

TEST_F(ManagedWindowSeek, NotesShowOverThePicture) { ExpectNotesOverThePicture(); }

// With the notes of the seeks over the window, the screen F12 saves is still
// the headless renderer's picture of its refresh.
TEST_F(ManagedWindowSeek, TheKeysLandOnTheirRefreshesUnderTheirNotes) {
  ExpectKeysLandOnTheirRefreshes("on");
}

}  // namespace
