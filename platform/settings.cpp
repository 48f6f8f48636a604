/*
 * Finds the text of a setting among the command line, the environment and the settings file, and
 * has it checked by its rule. The command line and the file are kept in two maps under the
 * setting's key, while the environment is read afresh at each ReadSetting. The first source that
 * has the setting decides, even when its value is then refused, so both maps have to be filled
 * before settings are read.
 */
#include "platform/settings.h"

#include <errno.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

struct GivenValue {
  std::string value;
  std::string origin;
};

std::map<std::string, GivenValue> fromCommandLine;
std::map<std::string, GivenValue> fromFile;

// `envName` ties a row to its rule in kRules and has to match it exactly. `defaultValue` is not
// used by the lookup: ReadSetting only reports that nothing was given.
const std::vector<SettingSpec> kTable = {
    {"window-size", "DEMO_WINDOW_SIZE", "",
     "the window's size (default: the largest whole multiple of the picture that fits the "
     "desktop)"},
    {"aspect", "DEMO_ASPECT", "4:3", "4:3 as on the original display, or square pixels"},
    {"scaling", "DEMO_SCALING", "sharp-bilinear",
     "sharp-bilinear: a whole multiple, then smooth to the window; integer: whole multiples only"},
    {"fullscreen", "DEMO_FULLSCREEN", "no", "start in desktop fullscreen"},
    {"vsync", "DEMO_VSYNC", "no",
     "wait for the monitor's vsync when presenting (no tearing, less exact pacing)"},
    {"display", "DEMO_DISPLAY", "0", "the display (monitor) to open the window on"},
    {"screenshot-dir", "DEMO_SCREENSHOT_DIR", "",
     "where F12 saves screenshots (default: the pictures folder, else the current one)"},
    {"data-dir", "DEMO_DATA_DIR", "",
     "the folder that holds PICS and treo2.xm (default: searched, see below)"},
    {"volume", "DEMO_VOLUME", "100", "the music's volume at the start, in percent"},
    {"sound-device", "DEMO_SOUND_DEVICE", "",
     "the sound output as the set-up lists it (default: the first that opens)"},
    {"sound-rate", "DEMO_SOUND_RATE", "44100", "the mixing rate"},
    {"sound-mode", "DEMO_SOUND_MODE", "stereo-16", "the output mode"},
    {"sound-messages", "DEMO_SOUND_MESSAGES", "no",
     "keep the sound library's own messages on standard error (ALSA's, for one)"},
    {"start-ticks", "DEMO_START_TICKS", "0",
     "the BIOS tick counter at the start, to try the midnight wrap"},
    {"threads", "DEMO_THREADS", "", "the threads that draw a frame's fills (default: one a core)"},
    {"contact1", "DEMO_CONTACT1", "kelp@sailing-demo.example.org",
     "first contact address of the closing message"},
    {"contact2", "DEMO_CONTACT2", "http://sailing-demo.example.org/",
     "second contact address of the closing message"},
};

const SettingSpec* SpecOfRule(const char* envName) {
  for (const SettingSpec& spec : kTable)
    if (std::strcmp(spec.envName, envName) == 0) return &spec;
  return nullptr;
}

}  // namespace

const std::vector<SettingSpec>& SettingTable() { return kTable; }

const SettingSpec* FindSetting(const std::string& key) {
  for (const SettingSpec& spec : kTable)
    if (key == spec.key) return &spec;
  return nullptr;
}

// A row whose `envName` has no rule gives an empty string, so the result is never null.
const char* SettingForms(const SettingSpec& spec) {
  const SettingRule* rule = FindSettingRule(spec.envName);
  return rule ? rule->accepted : "";
}

void SetSettingFromCommandLine(const SettingSpec& spec, const std::string& value,
                               const std::string& origin) {
  // Setting the same key again replaces value and origin together, so the last one given wins
  // within a source.
  fromCommandLine[spec.key] = {value, origin};
}

void SetSettingFromFile(const SettingSpec& spec, const std::string& value,
                        const std::string& origin) {
  fromFile[spec.key] = {value, origin};
}

void ClearSettingSources() {
  fromCommandLine.clear();
  fromFile.clear();
}

namespace {

// A value from the command line or the file; an empty one is reported too.
SettingValue CheckGiven(const char* envName, const GivenValue& given) {
  // CheckSetting takes empty text for the default without a word, so an empty "--volume=" has to
  // be reported here.
  if (!given.value.empty()) return CheckSetting(envName, given.value.c_str(), given.origin);
  std::fprintf(stderr, "demo: %s: no value; using the default\n", given.origin.c_str());
  return {};
}

}  // namespace

SettingValue ReadSetting(const char* envName) {
  const SettingSpec* spec = SpecOfRule(envName);
  const char* env = std::getenv(envName);
  // A rule without a row in kTable, such as DEMO_INJECT_FAILURE, has no key and can be set by the
  // environment alone.
  if (spec == nullptr) return CheckSetting(envName, env);
  // With "--volume=loud" the default applies even if DEMO_VOLUME is 50, because a refused value
  // does not fall through to the next source.
  if (auto it = fromCommandLine.find(spec->key); it != fromCommandLine.end())
    return CheckGiven(envName, it->second);
  // A variable set to nothing counts as unset and lets the file's value through, unlike an empty
  // value on the command line.
  if (env && *env) return CheckSetting(envName, env);
  if (auto it = fromFile.find(spec->key); it != fromFile.end())
    return CheckGiven(envName, it->second);
  return {};
}

// The GNU C library takes this from argv[0] after its last slash, so a renamed program goes by its
// new name.
const char* ProgramName() { return program_invocation_short_name; }
