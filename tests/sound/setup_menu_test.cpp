// The interactive sound set-up, driven through a pseudo-terminal: digits,
// arrows and Enter confirm, ESC cancels, an argument forces the menu, and
// without a terminal nothing is asked. The terminal is restored every time.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "tests/sound/terminal.h"
#include "tests/support/case_name.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

using Env = std::vector<std::pair<std::string, std::string>>;

// SDL's dummy driver gives the detection one audio device without any sound hardware, so these
// runs offer two entries: the system device and "No Sound".
const Env kOneDevice = {{"SDL_AUDIODRIVER", "dummy"}, {"ASAN_OPTIONS", "detect_leaks=0"}};
// No audio driver at all: detection finds nothing, so the device is "No Sound".
const Env kNoDevice = {{"SDL_AUDIODRIVER", "no-such-driver"}, {"ASAN_OPTIONS", "detect_leaks=0"}};

// One row of the table below: how the probe is started, what is typed, and what it must print.
struct Confirmation {
  const char* what;
  Env env;
  // The probe hands only its argument count to the device choice, so the text of an argument does
  // not matter: {"x"} makes argc 2, {} leaves it 1.
  std::vector<std::string> args;
  std::string keys;  // typed one page at a time, split at '|'
  // Searched for inside the output, so a row may leave out the fields it does not care about.
  const char* result;
};

// googletest finds this overload by argument-dependent lookup and prints the row's description in
// place of a dump of its bytes.
void PrintTo(const Confirmation& c, std::ostream* os) { *os << c.what; }

class SetupMenu : public testing::TestWithParam<Confirmation> {
 protected:
  // Also runs after a failed ASSERT has left the test body early, so the terminal is closed on
  // every path.
  void TearDown() override { CloseTerminal(&terminal_); }
  TerminalProcess terminal_;
};

// Each page's title is awaited before that page's keys are typed. With "1\r|1\r|4\r" the three
// pages get "1\r", "1\r" and "4\r"; with "2\r" the keys are used up after the first page and the
// loop ends there, since "No Sound" has no rate or mode to ask for.
TEST_P(SetupMenu, KeysChooseAndEnterConfirms) {
  const Confirmation& c = GetParam();
  std::vector<std::string> argv = {BinaryPath("sound_setup_probe")};
  argv.insert(argv.end(), c.args.begin(), c.args.end());
  terminal_ = StartInTerminal(argv, c.env);
  std::string keys = c.keys;
  const char* pages[] = {"Output device:", "Mixing rate:", "Output mode:"};
  for (const char* page : pages) {
    if (keys.empty()) break;
    ASSERT_TRUE(WaitForOutput(&terminal_, page)) << terminal_.output;
    size_t bar = keys.find('|');
    // Without a '|' left, `bar` is npos and substr takes all the remaining keys; the next line
    // then empties `keys`, which ends the loop.
    TypeKeys(&terminal_, keys.substr(0, bar));
    keys = bar == std::string::npos ? "" : keys.substr(bar + 1);
  }
  EXPECT_EQ(WaitForExit(&terminal_), 0) << terminal_.output;
  EXPECT_NE(terminal_.output.find(c.result), std::string::npos) << terminal_.output;
  EXPECT_TRUE(TerminalIsCooked(terminal_));
}

// "\x1b[A" and "\x1b[B" are the terminal's sequences for arrow up and arrow down; they begin with
// the same byte as a lone ESC, yet must not cancel. Two ups from the default 44100 must land on
// 48000. The last lambda makes the test names from the descriptions, which therefore have to
// differ from each other.
INSTANTIATE_TEST_SUITE_P(
    Choices, SetupMenu,
    testing::Values(
        Confirmation{"digit picks No Sound",
                     kOneDevice,
                     {"x"},
                     "2\r",
                     "result 0 device No Sound rate 44100"},
        Confirmation{"arrow down wraps to No Sound",
                     kOneDevice,
                     {"x"},
                     "\x1b[B\r",
                     "result 0 device No Sound"},
        Confirmation{"device, rate and mode by digits",
                     kOneDevice,
                     {"x"},
                     "1\r|1\r|4\r",
                     "result 0 device System audio output device rate 22050 channels 1 bits 8"},
        Confirmation{"defaults kept with Enter",
                     kOneDevice,
                     {"x"},
                     "\r|\r|\r",
                     "result 0 device System audio output device rate 44100 channels 2 bits 16"},
        Confirmation{"arrow up from the default rate",
                     kOneDevice,
                     {"x", "y"},
                     "\r|\x1b[A\x1b[A\r|\r",
                     "rate 48000 channels 2 bits 16"},
        Confirmation{"no device shows the menu without an argument",
                     kNoDevice,
                     {},
                     "\r",
                     "result 0 device No Sound"},
        Confirmation{"a device and no argument asks nothing",
                     kOneDevice,
                     {},
                     "",
                     "result 0 device System audio output device"}),
    [](const testing::TestParamInfo<Confirmation>& info) { return CaseName(info.param.what); });

TEST(SetupMenuCancel, EscOnAnyPageCancels) {
  // The string only selects the page that gets the ESC: empty means the device page, otherwise
  // Enter accepts the device first and the ESC goes to the rate page.
  for (const char* keys : {"", "\r|"}) {
    TerminalProcess terminal = StartInTerminal({BinaryPath("sound_setup_probe"), "x"}, kOneDevice);
    ASSERT_TRUE(WaitForOutput(&terminal, "Output device:")) << terminal.output;
    if (*keys) {
      TypeKeys(&terminal, "\r");
      ASSERT_TRUE(WaitForOutput(&terminal, "Mixing rate:")) << terminal.output;
    }
    TypeKeys(&terminal, "\x1b");
    // The probe exits with 0 even when cancelled; the cancellation shows only in the 1 it prints
    // after "result".
    EXPECT_EQ(WaitForExit(&terminal), 0);
    EXPECT_NE(terminal.output.find("result 1 "), std::string::npos) << terminal.output;
    EXPECT_TRUE(TerminalIsCooked(terminal));
    CloseTerminal(&terminal);
  }
}

// The program itself: the message, exit code 1, and no window ever opened
// (there is no display to open one on). Every argument the program does not
// know asks for the set-up, as --setup does; its own options do not.
TEST(SetupMenuCancel, TheShowEndsWithTheLameUserMessage) {
  Env env = kOneDevice;
  env.push_back({"DISPLAY", ""});
  env.push_back({"WAYLAND_DISPLAY", ""});
  // With the x11 driver forced and DISPLAY empty, SDL cannot fall back to another video driver, so
  // a run that gets past the set-up fails at its window.
  env.push_back({"SDL_VIDEODRIVER", "x11"});
  const std::vector<std::string> asking[] = {
      {"setup"}, {"--setup"}, {"--no-such-option=1"}, {"--fullscreen", "x"}, {"-"}};
  for (const std::vector<std::string>& args : asking) {
    SCOPED_TRACE(args[0]);
    std::vector<std::string> argv = {BinaryPath("demo")};
    argv.insert(argv.end(), args.begin(), args.end());
    TerminalProcess terminal = StartInTerminal(argv, env);
    ASSERT_TRUE(WaitForOutput(&terminal, "Output device:")) << terminal.output;
    EXPECT_NE(terminal.output.find("Asked for on the command line"), std::string::npos)
        << terminal.output;
    EXPECT_NE(terminal.output.find("settings.ini and offered first next time"), std::string::npos)
        << terminal.output;
    TypeKeys(&terminal, "\x1b");
    EXPECT_EQ(WaitForExit(&terminal), 1);
    // The terminal turns each "\n" the program writes into "\r\n", hence the carriage return here.
    EXPECT_NE(terminal.output.find("Some Lame user pressed ESC\r\n"), std::string::npos)
        << terminal.output;
    // "VESA" appears in the output of a run that gets as far as the video mode, as the last run of
    // this test does; its absence shows that ESC ended the show before that.
    EXPECT_EQ(terminal.output.find("VESA"), std::string::npos) << terminal.output;
    EXPECT_TRUE(TerminalIsCooked(terminal));
    CloseTerminal(&terminal);
  }
  TerminalProcess slip = StartInTerminal({BinaryPath("demo"), "--fulscreen"}, env);
  ASSERT_TRUE(WaitForOutput(&slip, "Output device:")) << slip.output;
  EXPECT_NE(slip.output.find("unknown option '--fulscreen' (did you mean '--fullscreen'?)"),
            std::string::npos)
      << slip.output;
  TypeKeys(&slip, "\x1b");
  EXPECT_EQ(WaitForExit(&slip), 1);
  CloseTerminal(&slip);
  // Only known options: no menu comes up, and the exit code 1 is now that of the missing display,
  // which "VESA" in the output tells apart from a cancelled set-up.
  TerminalProcess terminal =
      StartInTerminal({BinaryPath("demo"), "--window-size=800x600", "--fullscreen"}, env);
  EXPECT_EQ(WaitForExit(&terminal), 1);
  EXPECT_EQ(terminal.output.find("Output device:"), std::string::npos) << terminal.output;
  EXPECT_NE(terminal.output.find("VESA"), std::string::npos) << terminal.output;
  CloseTerminal(&terminal);
}

// The program stores a confirmed choice in its settings file and offers it
// first the next time; a cancelled set-up stores nothing.
TEST(SetupMenuMemory, TheConfirmedChoiceIsOfferedNextTime) {
  // One settings folder shared by all the steps, and apart from the settings of whoever runs the
  // tests.
  TempDir config;
  Env env = kOneDevice;
  env.insert(env.end(), {{"DISPLAY", ""},
                         {"WAYLAND_DISPLAY", ""},
                         {"SDL_VIDEODRIVER", "x11"},
                         {"XDG_CONFIG_HOME", config.path}});
  const std::string file = config.path + "/sailing-demo/settings.ini";
  struct Step {
    std::string keys;                 // pages split at '|'
    const char* offered;              // what the first page shows as chosen
    std::vector<std::string> stored;  // lines of the file afterwards
  };
  // The order matters, as each step starts from the file the one before it left. The first stores
  // 48000 and mono-8, the second keeps both with Enter alone, the third changes the device to "No
  // Sound", and the ESC of the fourth must find that device offered first and leave it stored.
  const Step steps[] = {
      {"1\r|3\r|4\r",
       "  > 1. ",
       {"sound-device = System audio output device", "sound-rate = 48000", "sound-mode = mono-8"}},
      {"\r|\r|\r", "  > 1. ", {"sound-rate = 48000", "sound-mode = mono-8"}},
      {"2\r", "  > 1. ", {"sound-device = No Sound"}},
      {"\x1b", "  > 2. No Sound", {"sound-device = No Sound"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.keys);
    TerminalProcess terminal = StartInTerminal({BinaryPath("demo"), "--setup"}, env);
    std::string keys = step.keys;
    // Types every piece but the last, which stays in `keys` for the code after the loop:
    // "1\r|3\r|4\r" sends "1\r" and "3\r" here and "4\r" below, while "2\r" skips the loop.
    for (size_t bar; (bar = keys.find('|')) != std::string::npos; keys.erase(0, bar + 1)) {
      ASSERT_TRUE(WaitForOutput(&terminal, ":\r\n")) << terminal.output;
      TypeKeys(&terminal, keys.substr(0, bar));
    }
    ASSERT_TRUE(WaitForOutput(&terminal, "Output device:")) << terminal.output;
    TypeKeys(&terminal, keys);
    // A cancelled set-up exits with 1 as well, so the steps are told apart by the file and not by
    // this code.
    EXPECT_EQ(WaitForExit(&terminal), 1) << "no display after the set-up";
    const std::string page = terminal.output.substr(terminal.output.find("Output device:"));
    EXPECT_NE(page.find(step.offered), std::string::npos) << page;
    const std::string stored = ReadFileBytes(file);
    // The newlines on both sides make this match whole lines only: a stored rate of 480000 would
    // not pass for 48000.
    for (const std::string& line : step.stored)
      EXPECT_NE(stored.find("\n" + line + "\n"), std::string::npos) << line << " in\n" << stored;
    CloseTerminal(&terminal);
  }
}

// The set-up writes the user's file as the user keeps it: a link to a
// dotfile stays one, the line the loader reads is the one rewritten, and a
// file that cannot be read (here a FIFO, which once hung the start) is
// named and left alone.
TEST(SetupMenuMemory, TheUsersFileIsKeptAsItIs) {
  TempDir config;
  Env env = kOneDevice;
  env.insert(env.end(), {{"DISPLAY", ""},
                         {"WAYLAND_DISPLAY", ""},
                         {"SDL_VIDEODRIVER", "x11"},
                         {"XDG_CONFIG_HOME", config.path}});
  const std::string folder = config.path + "/sailing-demo";
  const std::string file = folder + "/settings.ini";
  // The rate is set twice on purpose: the second line is the one that counts, so it is the one the
  // set-up has to rewrite.
  WriteFileUnder(config.path, "dotfiles/demo.ini", "sound-rate = 48000\nsound-rate = 44100\n");
  std::filesystem::create_directories(folder);
  std::filesystem::create_symlink(config.path + "/dotfiles/demo.ini", file);
  TerminalProcess terminal = StartInTerminal({BinaryPath("demo"), "--setup"}, env);
  for (const char* keys : {"1\r", "1\r", "3\r"}) {
    ASSERT_TRUE(WaitForOutput(&terminal, ":\r\n")) << terminal.output;
    TypeKeys(&terminal, keys);
  }
  EXPECT_EQ(WaitForExit(&terminal), 1) << terminal.output;
  EXPECT_NE(terminal.output.find("settings.ini:2: sound-rate is set again"), std::string::npos)
      << terminal.output;
  CloseTerminal(&terminal);
  EXPECT_TRUE(std::filesystem::is_symlink(file));
  // Comparing the whole file shows that the first, overridden rate line is untouched, the second
  // went from 44100 to 22050, and the two keys that were missing were added at the end.
  EXPECT_EQ(ReadFileBytes(config.path + "/dotfiles/demo.ini"),
            "sound-rate = 48000\nsound-rate = 22050\n"
            "sound-device = System audio output device\nsound-mode = mono-16\n");

  // Removes the link itself and not the dotfile it points to, which frees the name for the FIFO.
  std::filesystem::remove(file);
  // Nobody writes to this FIFO, so a plain blocking open for reading would wait forever.
  ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
  terminal = StartInTerminal({BinaryPath("demo"), "--setup"}, env);
  ASSERT_TRUE(WaitForOutput(&terminal, "Output device:")) << terminal.output;
  TypeKeys(&terminal, "2\r");
  EXPECT_EQ(WaitForExit(&terminal), 1) << terminal.output;
  EXPECT_NE(terminal.output.find("cannot read the settings file " + file + ": not a regular file"),
            std::string::npos)
      << terminal.output;
  CloseTerminal(&terminal);
  EXPECT_EQ(std::filesystem::status(file).type(), std::filesystem::file_type::fifo);
}

TEST(SetupMenuCancel, ASignalDuringTheMenuRestoresTheTerminal) {
  TerminalProcess terminal = StartInTerminal({BinaryPath("sound_setup_probe"), "x"}, kOneDevice);
  ASSERT_TRUE(WaitForOutput(&terminal, "Output device:")) << terminal.output;
  // Makes sure the menu really has changed the terminal mode; otherwise the check after the signal
  // would pass with nothing restored.
  ASSERT_FALSE(TerminalIsCooked(terminal));
  kill(terminal.pid, SIGTERM);
  EXPECT_EQ(WaitForExit(&terminal), 128 + SIGTERM);
  EXPECT_TRUE(TerminalIsCooked(terminal));
  CloseTerminal(&terminal);
}

// The same "x" that forces the menu on a terminal must be ignored here. The output is compared as
// a whole, so a single line of menu text on standard output would fail the test.
TEST(SetupWithoutTerminal, TheDetectedDeviceIsConfirmed) {
  struct Case {
    Env env;
    const char* result;
  };
  const Case cases[] = {
      {kOneDevice, "result 0 device System audio output device rate 44100 channels 2 bits 16\n"},
      {kNoDevice, "result 0 device No Sound rate 44100 channels 2 bits 16\n"},
  };
  for (const Case& c : cases) {
    ProcessResult r = RunProcess({BinaryPath("sound_setup_probe"), "x"}, {"", c.env, 30});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_EQ(r.out, c.result);
  }
}

}  // namespace
