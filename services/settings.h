// Where the program's settings come from. Each setting (a row of the table
// in services/setting_rules.h) has a key, the command line's --key and the
// settings file's, beside its environment variable; its value is looked up
// by precedence: command line, then environment, then settings file, then
// the default. The value found is checked against the setting's row, and a
// bad one is named with where it came from.
#pragma once
#include <string>
#include <vector>

#include "services/setting_rules.h"

// The settings a user sets, in the table's order (the environment-only rows left out).
const std::vector<SettingSpec>& SettingTable();
// The user's setting of that key; null for any other key.
const SettingSpec* FindSetting(const std::string& key);
// The forms the setting accepts.
const char* SettingForms(const SettingSpec& spec);

// `origin` names the value in a warning: "--window-size=abc",
// "/home/u/.config/sailing-demo/settings.ini:12: window-size = abc"; it is
// quoted as QuotedExcerpt quotes text from outside.
void SetSettingFromCommandLine(const SettingSpec& spec, const std::string& value,
                               const std::string& origin);
void SetSettingFromFile(const SettingSpec& spec, const std::string& value,
                        const std::string& origin);
void ClearSettingSources();  // command line and file forgotten; for tests

// The setting `envName`, by precedence and checked; its default (not
// `given`) when none of the sources holds a valid value.
SettingValue ReadSetting(const char* envName);

// The program's name as messages start with it ("demo", "sailing-demo").
const char* ProgramName();
