// The settings file: "key = value" lines, '#' starts a comment, blank lines
// and an optional "[section]" line are ignored. It lives in
// $XDG_CONFIG_HOME/sailing-demo/settings.ini (~/.config when that is unset)
// and is written with every setting commented out on first use.
// It is the user's: one that cannot be read (no permission, not a regular
// file, a link to nothing, larger than kMostSettingsFileBytes) is named in a
// warning, its settings are not used and it is never written over. It is
// written through OutputFile, so a symbolic link to it stays one.
#pragma once
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// A settings file is a few kilobytes; a larger one is not read.
constexpr size_t kMostSettingsFileBytes = 64 * 1024;

// The file's path; empty when neither XDG_CONFIG_HOME nor HOME is set.
std::string SettingsFilePath();

// Hands the file's values to the settings; an unknown key or a line that is
// not "key = value" is reported on stderr and skipped, and a key set twice is
// named (the last line is the one used). A missing file is created from
// SettingsFileTemplate when `create` is set.
void LoadSettingsFile(const std::string& path, bool create);

// The file LoadSettingsFile read or created; empty before, without one, or
// when it could not be read.
const std::string& LoadedSettingsFile();

// Every setting with its forms and default, commented out.
std::string SettingsFileTemplate();

// Sets `values` in the file, keeping everything else: the line that sets the
// key (the last one, which the loader reads), else its commented-out
// template line, is replaced, else the value is appended. False, with a
// message, when the file cannot be read or written.
bool StoreSettings(const std::string& path,
                   const std::vector<std::pair<std::string, std::string>>& values);

// The two halves of the file on text: what LoadSettingsFile hands to the
// settings from `text` (read from `path`, as the warnings name it), and the
// text StoreSettings writes for `text`.
void LoadSettingsText(const std::string& text, const std::string& path);
std::string SettingsTextWith(const std::string& text,
                             const std::vector<std::pair<std::string, std::string>>& values);
