/*
 * Holds the raw values given on the command line and in the settings file, and picks one when a
 * setting is read. The setters only store, keyed by the setting's key; the checks and warnings
 * wait for ReadSetting, which takes the first source that holds something and never goes on to a
 * lower one when that value is bad. So the sources must be filled before the read that is to see
 * them, and a bad value is checked afresh at each read.
 */
#include "services/settings.h"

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

// A second value for the same key replaces the first, so the last one stored is the one read.
std::map<std::string, GivenValue> fromCommandLine;
std::map<std::string, GivenValue> fromFile;

// A value from the command line or the file; an empty one is reported too.
SettingValue CheckGiven(const SettingSpec& spec, const GivenValue& given) {
  if (!given.value.empty()) return CheckSetting(spec.envName, given.value.c_str(), given.origin);
  std::fprintf(stderr, "demo: %s: no value; using the default\n", given.origin.c_str());
  return SettingDefault(spec);
}

}  // namespace

const std::vector<SettingSpec>& SettingTable() {
  static const std::vector<SettingSpec> table = [] {
    size_t count = 0;
    const SettingSpec* rows = SettingRows(&count);
    std::vector<SettingSpec> users;
    for (size_t i = 0; i < count; ++i)
      if (!rows[i].environmentOnly) users.push_back(rows[i]);
    return users;
  }();
  return table;
}

const SettingSpec* FindSetting(const std::string& key) {
  size_t count = 0;
  const SettingSpec* rows = SettingRows(&count);
  for (size_t i = 0; i < count; ++i)
    if (key == rows[i].key && !rows[i].environmentOnly) return &rows[i];
  return nullptr;
}

const char* SettingForms(const SettingSpec& spec) { return spec.accepted; }

// The command line's origin holds the value as given: only an excerpt of it is kept.
void SetSettingFromCommandLine(const SettingSpec& spec, const std::string& value,
                               const std::string& origin) {
  fromCommandLine[spec.key] = {value, QuotedExcerpt(origin, 120)};
}

void SetSettingFromFile(const SettingSpec& spec, const std::string& value,
                        const std::string& origin) {
  fromFile[spec.key] = {value, origin};
}

void ClearSettingSources() {
  fromCommandLine.clear();
  fromFile.clear();
}

SettingValue ReadSetting(const char* envName) {
  const SettingSpec* spec = FindSettingRule(envName);
  if (spec == nullptr) return {};
  const char* env = std::getenv(envName);
  if (auto it = fromCommandLine.find(spec->key); it != fromCommandLine.end())
    return CheckGiven(*spec, it->second);
  // An empty variable counts as unset and lets the settings file decide; an empty command line or
  // file value instead ends the search with the default.
  if (env && *env) return CheckSetting(envName, env);
  if (auto it = fromFile.find(spec->key); it != fromFile.end())
    return CheckGiven(*spec, it->second);
  return SettingDefault(*spec);
}

const char* ProgramName() { return program_invocation_short_name; }
