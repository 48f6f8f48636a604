/*
 * Finds, reads and rewrites a text file of settings. Loading trims each line, splits it at the
 * equals sign, looks the key up and hands the value on together with its place in the file.
 * Storing edits the file as a list of lines and writes it back whole, starting from the commented
 * template when there is no file yet. Both paths write through one helper, which fills a temporary
 * file and renames it over the old one.
 */
#include "platform/settings_file.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/settings.h"

namespace {

namespace fs = std::filesystem;

// Set by LoadSettingsFile alone; StoreSettings leaves it as it was even when it creates the file.
std::string loadedPath;

std::string Trim(const std::string& text) {
  size_t begin = text.find_first_not_of(" \t\r");
  if (begin == std::string::npos) return "";
  size_t end = text.find_last_not_of(" \t\r");
  return text.substr(begin, end - begin + 1);
}

// "key = value" (or, with `commented`, "# key = value") into its two halves.
bool SplitLine(const std::string& line, bool commented, std::string* key, std::string* value) {
  std::string text = Trim(line);
  if (commented) {
    if (text.empty() || text[0] != '#') return false;
    text = Trim(text.substr(1));
  }
  // The first equals sign splits, so a value may hold more of them: "a = b=c" gives key "a" and
  // value "b=c".
  size_t equals = text.find('=');
  if (equals == std::string::npos || text.empty() || text[0] == '#') return false;
  *key = Trim(text.substr(0, equals));
  *value = Trim(text.substr(equals + 1));
  return !key->empty();
}

std::vector<std::string> ReadLines(const std::string& path) {
  std::vector<std::string> lines;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The old file is untouched until the rename, so a failed write leaves the earlier settings in
// place.
bool WriteWhole(const std::string& path, const std::string& text) {
  std::error_code error;
  fs::create_directories(fs::path(path).parent_path(), error);
  std::string temporary = path + ".new";
  {
    std::ofstream out(temporary, std::ios::trunc);
    out << text;
    // Pushes the buffered text out, so that a late write error shows in the stream state tested
    // next.
    out.flush();
    if (!out) {
      std::fprintf(stderr, "%s: cannot write the settings file %s\n", ProgramName(), path.c_str());
      fs::remove(temporary, error);
      return false;
    }
  }
  fs::rename(temporary, path, error);
  if (error) {
    std::fprintf(stderr, "%s: cannot write the settings file %s\n", ProgramName(), path.c_str());
    return false;
  }
  return true;
}

}  // namespace

std::string SettingsFilePath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  // A relative XDG_CONFIG_HOME counts as unset, and HOME is tried instead.
  if (config && *config == '/') {
    base = config;
  } else if (const char* home = std::getenv("HOME"); home && *home) {
    base = std::string(home) + "/.config";
  } else {
    return "";
  }
  return base + "/sailing-demo/settings.ini";
}

std::string SettingsFileTemplate() {
  std::string text =
      "# Settings of the sailing demo. Remove the '#' in front of a line to set it.\n"
      "# An environment variable (DEMO_...) overrides the file, and the command\n"
      "# line overrides both. The sound set-up stores the choice made there.\n";
  for (const SettingSpec& spec : SettingTable()) {
    text += "\n# " + std::string(spec.help) + ".\n";
    text += "# " + std::string(SettingForms(spec)) + "; environment: " + spec.envName + "\n";
    // StoreSettings finds this line by its key through SplitLine, so it must keep the form "# key
    // = value".
    text += "# " + std::string(spec.key) + " = " + spec.defaultValue + "\n";
  }
  return text;
}

const std::string& LoadedSettingsFile() { return loadedPath; }

void LoadSettingsFile(const std::string& path, bool create) {
  if (path.empty()) return;
  std::error_code error;
  if (!fs::exists(path, error)) {
    // The template sets nothing, so a file just created is not read.
    if (create && WriteWhole(path, SettingsFileTemplate())) loadedPath = path;
    return;
  }
  loadedPath = path;
  std::vector<std::string> lines = ReadLines(path);
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string text = Trim(lines[i]);
    if (text.empty() || text[0] == '#' || text[0] == ';' || text[0] == '[') continue;
    std::string origin = path + ":" + std::to_string(i + 1);
    std::string key, value;
    const SettingSpec* spec = nullptr;
    if (SplitLine(text, false, &key, &value)) spec = FindSetting(key);
    // Null for a line that does not split as well as for an unknown key.
    if (spec == nullptr) {
      std::fprintf(stderr, "%s: %s: not a setting: '%s'\n", ProgramName(), origin.c_str(),
                   text.c_str());
      continue;
    }
    SetSettingFromFile(*spec, value, origin + ": " + text);
  }
}

bool StoreSettings(const std::string& path,
                   const std::vector<std::pair<std::string, std::string>>& values) {
  if (path.empty()) return false;
  std::error_code error;
  std::vector<std::string> lines;
  if (fs::exists(path, error)) {
    lines = ReadLines(path);
  } else {
    std::istringstream text(SettingsFileTemplate());
    for (std::string line; std::getline(text, line);) lines.push_back(line);
  }
  for (const auto& [key, value] : values) {
    std::string line = key + " = " + value;
    long set = -1, commented = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
      std::string k, v;
      if (set < 0 && SplitLine(lines[i], false, &k, &v) && k == key) set = static_cast<long>(i);
      if (commented < 0 && SplitLine(lines[i], true, &k, &v) && k == key)
        commented = static_cast<long>(i);
    }
    // A line in force wins over a commented one. With set = -1 and commented = 7, entry 7 is
    // replaced and so loses its '#'.
    long at = set >= 0 ? set : commented;
    if (at >= 0)
      lines[static_cast<size_t>(at)] = line;
    else
      lines.push_back(line);
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return WriteWhole(path, text);
}
