// The show in a window, in real time, with the viewer's program around it:
// the command line, the settings file and the data folder. The viewer's own
// options are read around the show's contract: --help and --version print and
// end without touching sound or display, window options become settings, and
// --setup and every argument the program does not know ask for the sound
// set-up, as any argument always has.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "demo/entry.h"
#include "platform/command_line.h"
#include "platform/data_folder.h"
#include "platform/file_names.h"
#include "platform/sdl.h"
#include "platform/settings.h"
#include "platform/settings_file.h"
#include "platform/version.h"
#include "platform/viewer_keys.h"

namespace {

enum class Action { kHelp, kVersion, kSetup, kSetting };

// An option of the program: the setting it sets (to the given value, or to
// `fixedValue` for a flag), or one of the program's own actions.
struct ProgramOption {
  OptionSpec spec;
  Action action;
  const char* setting = nullptr;
  const char* fixedValue = nullptr;
};

const std::vector<ProgramOption> kOptions = {
    {{"help", nullptr, "print this help and exit", 'h'}, Action::kHelp},
    {{"version", nullptr, "print the version and exit"}, Action::kVersion},
    {{"setup", nullptr, "show the sound set-up before the show"}, Action::kSetup},
    {{"fullscreen", nullptr, "start in desktop fullscreen"}, Action::kSetting, "fullscreen", "yes"},
    {{"window", nullptr, "start in a window (the default)"}, Action::kSetting, "fullscreen", "no"},
    {{"window-size", "WxH", "the window's size, e.g. 1280x960"}, Action::kSetting, "window-size"},
    {{"aspect", "4:3|square", "4:3 as on the original display, or square pixels"},
     Action::kSetting,
     "aspect"},
    {{"scaling", "sharp|integer", "sharp-bilinear, or whole multiples only"},
     Action::kSetting,
     "scaling"},
    {{"display", "N", "the display (monitor) to open the window on"}, Action::kSetting, "display"},
    {{"vsync", nullptr, "wait for the monitor's vsync (less exact pacing)"},
     Action::kSetting,
     "vsync",
     "yes"},
};

const std::vector<OptionSpec>& Specs() {
  static const std::vector<OptionSpec> specs = [] {
    std::vector<OptionSpec> all;
    for (const ProgramOption& option : kOptions) all.push_back(option.spec);
    return all;
  }();
  return specs;
}

const ProgramOption& OptionOf(const OptionSpec* spec) {
  for (const ProgramOption& option : kOptions)
    if (std::strcmp(option.spec.name, spec->name) == 0) return option;
  return kOptions[0];
}

std::string SettingsHelp() {
  std::string text;
  for (const SettingSpec& spec : SettingTable()) {
    char line[160];
    std::snprintf(line, sizeof line, "  %-15s %-20s %s\n", spec.key, spec.envName,
                  SettingForms(spec));
    text += line;
  }
  return text;
}

std::string BuildUsage() {
  std::string name = ProgramName();
  std::string path = SettingsFilePath();
  return "usage: " + name +
         " [OPTIONS]\n\n"
         "Plays the sailing demo in a window: a tracker module with picture slides and\n"
         "effect scenes, about two minutes and twenty seconds, then the closing message.\n"
         "An argument the program does not know brings up the sound set-up first, as\n"
         "--setup does.\n\noptions:\n" +
         DescribeOptions(Specs()) +
         "\nsettings: the command line comes first, then the environment variable, then\n"
         "the settings file " +
         (path.empty() ? std::string("(none: HOME is not set)") : path) +
         ",\nthen the default; the sound set-up stores its choice in the file.\n" + SettingsHelp() +
         "\nkeys:\n"
         "  ESC              end the show in the scenes that listen for it: the boat\n"
         "                   on water (exit code 0), the boat and bubbles, the credits\n"
         "                   and the greetings dome (exit code 1); a press elsewhere\n"
         "                   waits for the next of them\n" +
         ViewerKeysHelp() +
         "\nThe show's files (PICS and treo2.xm) are taken from the current folder, else\n"
         "from beside the program: ../data in the build, ../share/sailing-demo installed.\n"
         "\nexit codes:\n"
         "  0        the whole show ran, or ESC during the boat on water\n"
         "  1        ESC in a later scene, the window closed, Q, the sound set-up\n"
         "           cancelled, no display, a fatal error\n"
         "  2, 3, 4  a picture that cannot be read, no memory for a picture block\n"
         "  255      a sound error (\"MIDAS Error: ...\")\n"
         "  130, 143 ended by SIGINT or SIGTERM\n";
}

// Applies the options; the count of arguments that ask for the sound set-up.
int ApplyOptions(const CommandLine& line) {
  int setupArguments = static_cast<int>(line.unknown.size() + line.positional.size());
  for (const OptionValue& given : line.options) {
    const ProgramOption& option = OptionOf(given.spec);
    if (option.action == Action::kSetup) ++setupArguments;
    if (option.action != Action::kSetting) continue;
    const SettingSpec* setting = FindSetting(option.setting);
    std::string origin = std::string("--") + option.spec.name;
    if (!option.fixedValue) origin += "=" + given.value;
    SetSettingFromCommandLine(*setting, option.fixedValue ? option.fixedValue : given.value,
                              origin);
  }
  return setupArguments;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine line;
  if (!ParseCommandLine(argc, argv, 1, Specs(), &line))
    std::fprintf(stderr, "%s: %s; using the default\n", ProgramName(), line.error.c_str());
  for (const OptionValue& given : line.options) {
    Action action = OptionOf(given.spec).action;
    if (action == Action::kHelp) {
      std::printf("%s", BuildUsage().c_str());
      return 0;
    }
    if (action == Action::kVersion) {
      std::printf("%s %s\n", ProgramName(), ProgramVersion());
      return 0;
    }
  }
  int setupArguments = ApplyOptions(line);
  LoadSettingsFile(SettingsFilePath(), true);
  DataSearch data = FindDataFolder();
  if (data.folder.empty()) {
    std::fprintf(stderr, "%s", MissingDataMessage(data).c_str());
    return 1;
  }
  SetFileNameFolder(data.folder);
  PlatformUse(&SdlBackend);
  return DemoMain(1 + setupArguments);
}
