// The programs around the show as a user starts them: help and version
// without sound or display, no display as an error, and the show's files
// found from any folder or named when they are nowhere.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

using Env = std::vector<std::pair<std::string, std::string>>;

// No display, no sound driver that could open, no data in the folder: --help
// and --version must need none of them.
TEST(ProgramHelp, PrintsAndEndsWithoutSoundOrDisplay) {
  TempDir dir;
  const Env bare = {{"DISPLAY", ""},
                    {"WAYLAND_DISPLAY", ""},
                    {"SDL_VIDEODRIVER", ""},
                    {"SDL_AUDIODRIVER", "no-such-driver"},
                    {"XDG_CONFIG_HOME", dir.path}};
  struct Case {
    std::vector<std::string> argv;
    std::vector<std::string> shows;
  };
  const Case cases[] = {
      {{BinaryPath("demo"), "--help"},
       {"usage: demo [OPTIONS]", "--window-size WxH", "--setup", "DEMO_WINDOW_SIZE", "settings.ini",
        "Pause, P", "F12", "Q, Ctrl+Q", "ESC", "255"}},
      {{BinaryPath("demo"), "-h"}, {"usage: demo [OPTIONS]"}},
      {{BinaryPath("demo"), "--version"}, {"demo 1.0.0\n"}},
      {{BinaryPath("demo-tool"), "--version"}, {"demo-tool 1.0.0\n"}},
      {{BinaryPath("demo-tool"), "help"},
       {"usage: demo-tool [--data DIR] COMMAND", "timeline", "check-data", "--name=value"}},
      {{BinaryPath("demo-tool"), "help", "png"}, {"usage: demo-tool png REFRESH FILE.png"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.argv[1]);
    ProcessResult r = RunProcess(c.argv, {dir.path, bare, 30});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(r.err, "");
    for (const std::string& text : c.shows) EXPECT_NE(r.out.find(text), std::string::npos) << text;
  }
  EXPECT_FALSE(std::filesystem::exists(dir.path + "/sailing-demo")) << "no settings file written";
}

// Without DISPLAY or WAYLAND_DISPLAY the program must not play unseen on a
// driver that shows nothing; asking for a driver by name is the way to do so.
TEST(ProgramDisplay, NoDisplayIsAMissingDisplayUnlessADriverIsNamed) {
  TempDir config;
  Env env = {{"DISPLAY", ""},
             {"WAYLAND_DISPLAY", ""},
             {"SDL_VIDEODRIVER", ""},
             {"SDL_AUDIODRIVER", "dummy"},
             {"XDG_CONFIG_HOME", config.path},
             {"ASAN_OPTIONS", "detect_leaks=0"}};
  ProcessResult r = RunProcess({BinaryPath("demo")}, {DEMO_DATA_DIR, env, 30});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "Hey! your card doesn't support VESA 2.0 :( \n");
  EXPECT_NE(r.err.find("no display"), std::string::npos) << r.err;

  env.push_back({"DISPLAY", ":98765"});
  ProcessResult unreachable = RunProcess({BinaryPath("demo")}, {DEMO_DATA_DIR, env, 30});
  EXPECT_EQ(unreachable.exitCode, 1) << "a display that cannot be opened is none either";
  EXPECT_NE(unreachable.err.find("no display"), std::string::npos) << unreachable.err;

  env.push_back({"DISPLAY", ""});
  env.push_back({"SDL_VIDEODRIVER", "offscreen"});
  ProcessResult named = RunProcess({BinaryPath("demo")}, {DEMO_DATA_DIR, env, 2});
  EXPECT_TRUE(named.timedOut) << "the named driver plays the show: " << named.out << named.err;
}

// A sound output that fails to open ends the show as a sound error does, and
// says how to choose another.
TEST(ProgramSound, AFailedOutputNamesTheWayToAnother) {
  TempDir config;
  const Env env = {{"SDL_VIDEODRIVER", "offscreen"},
                   {"SDL_AUDIODRIVER", "dummy"},
                   {"DEMO_INJECT_FAILURE", "audio-open"},
                   {"XDG_CONFIG_HOME", config.path},
                   {"ASAN_OPTIONS", "detect_leaks=0"}};
  ProcessResult r = RunProcess({BinaryPath("demo")}, {DEMO_DATA_DIR, env, 30});
  EXPECT_EQ(r.exitCode, 255) << r.err;
  EXPECT_NE(r.err.find("MIDAS Error: "), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("'demo --setup' chooses another and keeps it in " + config.path +
                       "/sailing-demo/settings.ini"),
            std::string::npos)
      << r.err;
}

// The sound library's own complaints (ALSA's, on a machine without a sound
// card) stay off the terminal unless asked for.
TEST(ProgramSound, TheAudioLibraryKeepsQuiet) {
  TempDir config;
  const Env env = {{"SDL_VIDEODRIVER", "offscreen"},
                   {"SDL_AUDIODRIVER", ""},
                   {"XDG_CONFIG_HOME", config.path},
                   {"ASAN_OPTIONS", "detect_leaks=0"}};
  ProcessResult r =
      RunProcess({BinaryPath("demo"), "--start-at", "9900"}, {DEMO_DATA_DIR, env, 60});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
}

// What the programs print for the user is their result: standard output
// that cannot take it (a full disk, /dev/full) ends them with a message and
// a non-zero code, never with 0.
TEST(ProgramOutput, ThatCannotBeWrittenIsAFailure) {
  TempDir dir;
  const Env env = {{"SDL_VIDEODRIVER", "dummy"},
                   {"SDL_AUDIODRIVER", "dummy"},
                   {"XDG_CONFIG_HOME", dir.path},
                   {"ASAN_OPTIONS", "detect_leaks=0"}};
  const std::vector<std::string> cases[] = {
      {"demo", "--help"},
      {"demo", "--version"},
      {"demo", "--list-steps"},
      {"demo", "--start-at", "99999"},  // the closing message, after the end is reached unseen
      {"demo-tool", "--help"},
      {"demo-tool", "--version"},
      {"demo-tool", "help"},
      {"demo-tool", "help", "export"},
      {"demo-tool", "export", "--help"},
      {"demo-tool", "run", "--steps", "13"},
  };
  for (const std::vector<std::string>& c : cases) {
    std::vector<std::string> argv = {"/bin/sh", "-c", "exec \"$0\" \"$@\" >/dev/full",
                                     BinaryPath(c[0])};
    argv.insert(argv.end(), c.begin() + 1, c.end());
    SCOPED_TRACE(c[0] + " " + c[1]);
    ProcessResult r = RunProcess(argv, {DEMO_DATA_DIR, env, 60});
    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_NE(r.err.find("writing standard output failed"), std::string::npos) << r.err;
  }
}

// The settings file written on first use past the file-size limit, with
// SIGXFSZ left at its default: the write fails and is reported, the program
// goes on, and no half-written file is left.
TEST(ProgramOutput, ASettingsFilePastTheSizeLimitIsReportedAndLeftOut) {
  TempDir dir;
  ProcessResult r =
      RunProcess({"/bin/sh", "-c", "ulimit -f 0; exec \"$0\" --list-steps", BinaryPath("demo")},
                 {DEMO_DATA_DIR, {{"XDG_CONFIG_HOME", dir.path}}, 60});
  EXPECT_EQ(r.signal, 0);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("cannot write the settings file"), std::string::npos) << r.err;
  EXPECT_NE(r.out.find("End card"), std::string::npos) << r.out;
  EXPECT_TRUE(std::filesystem::is_empty(dir.path + "/sailing-demo"));
}

TEST(ProgramData, IsFoundBesideTheProgramFromAnyFolder) {
  TempDir dir;
  ProcessResult r = RunDemoTool({"run", "--steps", "13"}, {dir.path});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.out.find("KELP IS SEARCHING FOR A MUSICIAN!"), std::string::npos) << r.out;
}

// A copy of the programs away from the build's data: the message names the
// missing files, every folder looked in, and how to start the show.
TEST(ProgramData, NowhereNamesWhatIsMissingAndWhereItLooked) {
  TempDir dir;
  std::filesystem::create_directories(dir.path + "/empty");
  const std::vector<std::string> commands[] = {{LoneBinary("demo", dir.path)},
                                               {LoneBinary("demo-tool", dir.path), "run"}};
  const std::string empty = std::filesystem::canonical(dir.path + "/empty").string();
  const std::string root = std::filesystem::canonical(dir.path).string();
  for (const std::vector<std::string>& argv : commands) {
    SCOPED_TRACE(argv[0]);
    ProcessResult r = RunProcess(argv, {dir.path + "/empty", {{"XDG_CONFIG_HOME", dir.path}}, 30});
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(r.out, "");
    for (const std::string& text :
         {std::string("treo2.xm"), std::string("PICS"), empty + " (the current folder)\n",
          root + "/data\n", root + "/share/sailing-demo\n", std::string("sailing-demo")})
      EXPECT_NE(r.err.find(text), std::string::npos) << text << " in:\n" << r.err;
  }
}

}  // namespace
