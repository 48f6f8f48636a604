// Where the program's settings come from. Each setting has a name (the
// command line's --name and the settings file's key) beside its environment
// variable; its value is looked up by precedence: command line, then
// environment, then settings file, then the default. The value found is
// checked against the setting's rule (platform/setting_rules.h), and a bad one
// is named with where it came from.
#pragma once
#include <string>
#include <vector>

#include "platform/setting_rules.h"

struct SettingSpec {
  const char* key;           // "window-size"
  const char* envName;       // "DEMO_WINDOW_SIZE", the name of its rule
  const char* defaultValue;  // as the settings file's comments show it; "" when none is literal
  const char* help;          // one line
};

const std::vector<SettingSpec>& SettingTable();
const SettingSpec* FindSetting(const std::string& key);
// The forms the setting accepts, from its rule.
const char* SettingForms(const SettingSpec& spec);

// `origin` names the value in a warning: "--window-size=abc",
// "/home/u/.config/sailing-demo/settings.ini:12: window-size = abc".
void SetSettingFromCommandLine(const SettingSpec& spec, const std::string& value,
                               const std::string& origin);
void SetSettingFromFile(const SettingSpec& spec, const std::string& value,
                        const std::string& origin);
void ClearSettingSources();  // command line and file forgotten; for tests

// The setting whose rule is `envName`, by precedence and checked; not
// `given` when the default applies.
SettingValue ReadSetting(const char* envName);

// The program's name as messages start with it ("demo", "sailing-demo").
const char* ProgramName();
