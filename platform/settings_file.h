// The settings file: "key = value" lines, '#' starts a comment, blank lines
// and an optional "[section]" line are ignored. It lives in
// $XDG_CONFIG_HOME/sailing-demo/settings.ini (~/.config when that is unset)
// and is written with every setting commented out on first use.
#pragma once
#include <string>
#include <utility>
#include <vector>

// The file's path; empty when neither XDG_CONFIG_HOME nor HOME is set.
std::string SettingsFilePath();

// Hands the file's values to the settings; an unknown key or a line that is
// not "key = value" is reported on stderr and skipped. A missing file is
// created from SettingsFileTemplate when `create` is set.
void LoadSettingsFile(const std::string& path, bool create);

// The file LoadSettingsFile read or created; empty before, or without one.
const std::string& LoadedSettingsFile();

// Every setting with its forms and default, commented out.
std::string SettingsFileTemplate();

// Sets `values` in the file, keeping everything else: a line that sets the key
// (or its commented-out template line) is replaced, else the value is
// appended. False, with a message, when the file cannot be written.
bool StoreSettings(const std::string& path,
                   const std::vector<std::pair<std::string, std::string>>& values);
