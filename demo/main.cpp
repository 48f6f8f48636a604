// The show in a window, in real time, with the viewer's program around it:
// the command line, the settings file and the data folder. The viewer's own
// options are read around the show's contract: --help and --version print and
// end without touching sound or display, window options become settings, and
// --setup and every argument the program does not know ask for the sound
// set-up, as any argument always has.
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "demo/entry.h"
#include "demo/show_sequence.h"
#include "platform/backend.h"
#include "platform/process.h"
#include "platform/sdl.h"
#include "platform/seek.h"
#include "platform/timing.h"
#include "platform/viewer_keys.h"
#include "platform/virtual.h"
#include "services/command_line.h"
#include "services/data_folder.h"
#include "services/file_names.h"
#include "services/setting_rules.h"
#include "services/settings.h"
#include "services/settings_file.h"
#include "services/version.h"
#include "services/window_config.h"

namespace {

enum class Action { kHelp, kVersion, kSetup, kSetting, kStartAt, kStartStep, kListSteps, kPaused };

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
    {{"data", "DIR", "play the show from the pictures and music in DIR"},
     Action::kSetting,
     "data-dir"},
    {{"vsync", nullptr, "wait for the monitor's vsync (less exact pacing)"},
     Action::kSetting,
     "vsync",
     "yes"},
    {{"start-at", "R|M:SS.s", "start at refresh R (70 a second) or at a time, e.g. 1:23.5"},
     Action::kStartAt},
    {{"start-step", "N", "start where step N of the show begins (see --list-steps)"},
     Action::kStartStep},
    {{"paused", nullptr, "start paused, on the first picture"}, Action::kPaused},
    {{"list-steps", nullptr, "print the show's steps with their start times and exit"},
     Action::kListSteps},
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

struct ExitCode {
  const char* codes;
  const char* meaning;  // lines of at most 60 characters, joined by '\n'
};

const ExitCode kExitCodes[] = {
    {"0", "the whole show ran, or ESC during the boat on water"},
    {"1",
     "ESC in a later scene, the window closed, Q, the sound set-up\n"
     "cancelled, no display, a fatal error, the show's files not found,\n"
     "standard output that cannot be written"},
    {"2, 3, 4", "a picture that cannot be read, no memory for a picture block"},
    {"255", "a sound error (\"MIDAS Error: ...\")"},
    {"129, 130, 143", "ended by SIGHUP, SIGINT or SIGTERM"},
};

std::string ExitCodesHelp() {
  std::string text;
  for (const ExitCode& row : kExitCodes) {
    std::string meaning = row.meaning;
    for (size_t at = 0; (at = meaning.find('\n', at)) != std::string::npos; at += 18)
      meaning.replace(at, 1, "\n" + std::string(17, ' '));
    char codes[32];
    std::snprintf(codes, sizeof codes, "  %-14s ", row.codes);
    text += codes + meaning + "\n";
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
         "\nThe show's files (PICS and treo2.xm) are taken from the folder --data names,\n"
         "else from the current folder, else from beside the program: ../data in the\n"
         "build, ../share/sailing-demo installed.\n"
         "\nexit codes:\n" +
         ExitCodesHelp();
}

// Where the show starts: the last of --start-at and --start-step; a value
// that is no place of the show is reported and the show starts at its start.
bool StartTarget(const OptionValue& given, SeekTarget* target) {
  int64_t value = 0;
  if (OptionOf(given.spec).action == Action::kStartAt) {
    if (SeekParseTime(given.value.c_str(), &value)) {
      *target = {value, 0};
      return true;
    }
    std::fprintf(stderr,
                 "%s: --start-at takes a refresh or a time (1234, 1:23.5 or 83.5s), not '%s'; "
                 "starting at the start\n",
                 ProgramName(), QuotedExcerpt(given.value).c_str());
    return false;
  }
  if (SeekParseTime(given.value.c_str(), &value) &&
      given.value.find_first_of(":s") == std::string::npos && value >= 1 &&
      value <= kShowStepCount) {
    *target = {0, static_cast<int>(value)};
    return true;
  }
  std::fprintf(stderr, "%s: --start-step takes a step 1 to %d, not '%s'; starting at the start\n",
               ProgramName(), kShowStepCount, QuotedExcerpt(given.value).c_str());
  return false;
}

// An option the program does not know still asks for the sound set-up, as
// every argument always has; a slip of the keys is named first.
void ReportUnknownOptions(const CommandLine& line) {
  for (const std::string& word : line.unknown) {
    const OptionSpec* nearest = NearestOption(Specs(), word);
    std::fprintf(stderr, "%s: unknown option '%s'%s%s%s; it brings up the sound set-up\n",
                 ProgramName(), QuotedExcerpt(word).c_str(), nearest ? " (did you mean '--" : "",
                 nearest ? nearest->name : "", nearest ? "'?)" : "");
  }
}

// Applies the options; the count of arguments that ask for the sound set-up.
int ApplyOptions(const CommandLine& line) {
  ReportUnknownOptions(line);
  int setupArguments = static_cast<int>(line.unknown.size() + line.positional.size());
  bool seek = false;
  SeekTarget target;
  for (const OptionValue& given : line.options) {
    const ProgramOption& option = OptionOf(given.spec);
    if (option.action == Action::kSetup) ++setupArguments;
    if (option.action == Action::kPaused) PlatformSetPaused(true);
    if (option.action == Action::kStartAt || option.action == Action::kStartStep)
      seek = StartTarget(given, &target);
    if (option.action != Action::kSetting) continue;
    const SettingSpec* setting = FindSetting(option.setting);
    std::string origin = std::string("--") + option.spec.name;
    if (!option.fixedValue) origin += "=" + given.value;
    SetSettingFromCommandLine(*setting, option.fixedValue ? option.fixedValue : given.value,
                              origin);
  }
  if (seek) SeekTo(target, 0);
  return setupArguments;
}

// The show's messages while it runs unseen for --list-steps: kept aside,
// and written to standard error only when the run ends early.
FILE* heldMessages = nullptr;
int realStdout = -1;

void RestoreStdout() {
  std::fflush(stdout);
  dup2(realStdout, STDOUT_FILENO);
}

[[noreturn]] void ListingEndedEarly(int code) {
  RestoreStdout();
  std::rewind(heldMessages);
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, heldMessages)) > 0;)
    std::fwrite(buffer, 1, n, stderr);
  std::fflush(stderr);
  std::exit(code);
}

// The show played to its end in virtual time, unseen and unheard, as a seek
// that never arrives plays it: every step's first visible refresh.
int ListSteps() {
  PlatformUse(&VirtualBackend);
  VirtualConfigure({});
  std::fflush(stdout);
  heldMessages = std::tmpfile();
  realStdout = dup(STDOUT_FILENO);
  if (heldMessages == nullptr || realStdout < 0) return 1;
  dup2(fileno(heldMessages), STDOUT_FILENO);
  SetExitHandler(ListingEndedEarly);
  SeekTo({INT64_MAX / 2, 0}, 0);
  int code = DemoMain(1);
  RestoreStdout();
  std::clearerr(stdout);  // a fault writing the held messages is not one of the listing's
  std::printf("step  start   refresh  name\n");
  for (int step = 1; step <= kShowStepCount; ++step) {
    int64_t first = SeekStepFirstRefresh(step);
    std::printf("%4d  %-7s %7lld  %s\n", step, SeekTimeText(std::max<int64_t>(first, 0)).c_str(),
                static_cast<long long>(first), ShowSteps[step - 1].title);
  }
  return code;
}

// `code`, or 1 with a message when standard output could not all be written
// (a full disk, /dev/full): the help, the step list, the closing message.
int CheckStandardOutput(int code) {
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return code;
  std::fprintf(stderr, "%s: writing standard output failed%s%s\n", ProgramName(),
               errno != 0 ? ": " : "", errno != 0 ? std::strerror(errno) : "");
  std::clearerr(stdout);
  return code != 0 ? code : 1;
}

[[noreturn]] void ExitChecked(int code) { std::exit(CheckStandardOutput(code)); }

}  // namespace

int main(int argc, char** argv) {
  IgnoreWriteSignals();
  CommandLine line;
  if (!ParseCommandLine(argc, argv, 1, Specs(), &line))
    std::fprintf(stderr, "%s: %s; using the default\n", ProgramName(), line.error.c_str());
  for (const OptionValue& given : line.options) {
    Action action = OptionOf(given.spec).action;
    if (action == Action::kHelp) {
      std::printf("%s", BuildUsage().c_str());
      return CheckStandardOutput(0);
    }
    if (action == Action::kVersion) {
      std::printf("%s %s\n", ProgramName(), ProgramVersion());
      return CheckStandardOutput(0);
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
  if (LastOption(line, "list-steps")) return CheckStandardOutput(ListSteps());
  SdlConfigure(WindowConfigFromSettings());
  PlatformUse(&SdlBackend);
  SetExitHandler(ExitChecked);
  return CheckStandardOutput(DemoMain(1 + setupArguments));
}
