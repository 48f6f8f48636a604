/*
 * Reads the settings file into the program's settings and writes chosen values back into it. Both
 * directions start at ReadSettingsBytes, whose three outcomes decide what follows: a file that was
 * read is used, a missing one may be made from the template, and a refused one is left untouched.
 * LoadSettingsText and SettingsTextWith take text rather than a file and split it with the same
 * helpers, so the line a store replaces is the one a load would use. loadedPath remembers the file
 * last loaded or created.
 */
#include "services/settings_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <system_error>

#include "services/output_file.h"
#include "services/regular_file.h"
#include "services/settings.h"

namespace {

namespace fs = std::filesystem;

std::string loadedPath;

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";

std::string Trim(const std::string& text) {
  // The carriage return is trimmed too, so a file with CRLF line ends reads like any other.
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
  // Only the first '=' splits, so a value may hold more of them: "a = b=c" gives "a" and "b=c".
  size_t equals = text.find('=');
  if (equals == std::string::npos || text.empty() || text[0] == '#') return false;
  *key = Trim(text.substr(0, equals));
  *value = Trim(text.substr(equals + 1));
  return !key->empty();
}

// What the loader skips: blank lines, comments, a section's name.
bool Ignored(const std::string& line) {
  std::string text = Trim(line);
  return text.empty() || text[0] == '#' || text[0] == ';' || text[0] == '[';
}

// The line sets `key`, as the loader reads it.
bool Sets(const std::string& line, const std::string& key) {
  std::string k, v;
  return !Ignored(line) && SplitLine(line, false, &k, &v) && k == key;
}

// The file's lines, a byte order mark at its start left out.
std::vector<std::string> Lines(const std::string& text) {
  size_t at = text.rfind(kByteOrderMark, 0) == 0 ? sizeof kByteOrderMark - 1 : 0;
  std::vector<std::string> lines;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    // The last line may lack its newline; text that ends in one gives no extra empty line, as `at`
    // then equals the size.
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(at, end - at));
    at = end + 1;
  }
  return lines;
}

std::string Named(const std::string& path) { return QuotedExcerpt(path, 4096); }

enum class FileRead { kRead, kMissing, kRefused };

// Why a path that exists cannot be opened: a link to nothing is told apart
// from a missing file, which the program may create.
FileRead OpenFailure(const std::string& path, std::string* why) {
  // Saved first, because the lstat below may overwrite errno.
  int error = errno;
  struct stat info;
  if (error == ENOENT && lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode)) {
    *why = "a symbolic link to nothing";
    return FileRead::kRefused;
  }
  if (error == ENOENT) return FileRead::kMissing;
  *why = error == EINVAL  ? "not a regular file"
         : error == ELOOP ? "a loop of symbolic links"
                          : std::strerror(error);
  return FileRead::kRefused;
}

// The whole file, read as the program reads every file of the user's: never
// waiting on a FIFO or a device, never more than kMostSettingsFileBytes.
FileRead ReadSettingsBytes(const std::string& path, std::string* text, std::string* why) {
  text->clear();
  struct stat info;
  int fd = OpenRegularFile(path.c_str(), &info);
  if (fd < 0) return OpenFailure(path, why);
  char buffer[4096];
  bool ok = true;
  // A file of exactly 65536 bytes passes: the loop runs once more and meets the end. One byte more
  // ends the loop and is refused below, with at most 65536 + 4096 bytes ever held.
  while (ok && text->size() <= kMostSettingsFileBytes) {
    ssize_t n = read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      if (!ok) *why = std::strerror(errno);
      break;
    }
    text->append(buffer, static_cast<size_t>(n));
  }
  close(fd);
  if (ok && text->size() > kMostSettingsFileBytes) {
    *why = "larger than " + std::to_string(kMostSettingsFileBytes / 1024) + " KiB";
    ok = false;
  }
  return ok ? FileRead::kRead : FileRead::kRefused;
}

// `lost` says what is not done for it: "its settings are not used".
void WarnUnread(const std::string& path, const std::string& why, const char* lost) {
  std::fprintf(stderr, "%s: cannot read the settings file %s: %s; %s, and it is left as it is\n",
               ProgramName(), Named(path).c_str(), why.c_str(), lost);
}

bool WriteWhole(const std::string& path, const std::string& text) {
  std::error_code error;
  fs::create_directories(fs::path(path).parent_path(), error);
  OutputFile out;
  bool ok = OutputOpen(&out, path);
  // Each step runs only if the one before succeeded, so a short write is never committed.
  ok = ok && std::fwrite(text.data(), 1, text.size(), out.file) == text.size();
  ok = ok && OutputCommit(&out);
  if (!ok) {
    // The reason is fetched before OutputDiscard, whose clean-up could change errno.
    const char* why = std::strerror(errno);
    OutputDiscard(&out);
    std::fprintf(stderr, "%s: cannot write the settings file %s: %s\n", ProgramName(),
                 Named(path).c_str(), why);
  }
  return ok;
}

}  // namespace

std::string SettingsFilePath() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string base;
  // A relative XDG_CONFIG_HOME is passed over as if unset, so it cannot make the path depend on
  // the working directory.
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
    // The form SplitLine reads with `commented` set, which lets SettingsTextWith find this line
    // and replace it when the setting is stored.
    text += "# " + std::string(spec.key) + " = " + spec.defaultValue + "\n";
  }
  return text;
}

const std::string& LoadedSettingsFile() { return loadedPath; }

void LoadSettingsText(const std::string& text, const std::string& path) {
  const std::vector<std::string> lines = Lines(text);
  std::map<std::string, size_t> firstLine;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (Ignored(lines[i])) continue;
    const std::string line = Trim(lines[i]);
    std::string origin = Named(path) + ":" + std::to_string(i + 1);
    std::string key, value;
    const SettingSpec* spec = nullptr;
    // spec stays null both for a line that is not "key = value" and for an unknown key; one
    // message serves both.
    if (SplitLine(line, false, &key, &value)) spec = FindSetting(key);
    if (spec == nullptr) {
      std::fprintf(stderr, "%s: %s: not a setting: '%s'\n", ProgramName(), origin.c_str(),
                   QuotedExcerpt(line).c_str());
      continue;
    }
    auto [first, isFirst] = firstLine.emplace(spec->key, i + 1);
    if (!isFirst)
      std::fprintf(stderr, "%s: %s: %s is set again (first on line %zu); this line is used\n",
                   ProgramName(), origin.c_str(), spec->key, first->second);
    SetSettingFromFile(*spec, value, origin + ": " + QuotedExcerpt(line));
  }
}

void LoadSettingsFile(const std::string& path, bool create) {
  // Cleared first, so that every way out without a usable file leaves it empty.
  loadedPath.clear();
  if (path.empty()) return;
  std::string text, why;
  switch (ReadSettingsBytes(path, &text, &why)) {
    case FileRead::kMissing:
      // A new file is not parsed: the template has each setting commented out, so there is nothing
      // to load.
      if (create && WriteWhole(path, SettingsFileTemplate())) loadedPath = path;
      return;
    case FileRead::kRefused:
      WarnUnread(path, why, "its settings are not used");
      return;
    case FileRead::kRead:
      loadedPath = path;
      LoadSettingsText(text, path);
      return;
  }
}

std::string SettingsTextWith(const std::string& text,
                             const std::vector<std::pair<std::string, std::string>>& values) {
  std::vector<std::string> lines = Lines(text);
  for (const auto& [key, value] : values) {
    // -1 means not found. The search keeps the last line that sets the key but the first
    // commented-out one: with "# a = 1", "a = 2", "a = 3" it ends with set at 2 and commented at
    // 0, and the third line is replaced.
    long set = -1, commented = -1;
    for (size_t i = 0; i < lines.size(); ++i) {
      std::string k, v;
      if (Sets(lines[i], key)) set = static_cast<long>(i);
      if (commented < 0 && SplitLine(lines[i], true, &k, &v) && k == key)
        commented = static_cast<long>(i);
    }
    long at = set >= 0 ? set : commented;
    const std::string line = key + " = " + value;
    if (at >= 0)
      lines[static_cast<size_t>(at)] = line;
    else
      lines.push_back(line);
  }
  std::string written;
  // Every line gets a newline, the last one too, and a byte order mark is not written back.
  for (const std::string& line : lines) written += line + "\n";
  return written;
}

// Changes only the file: values already loaded and loadedPath stay as they were until the next
// load.
bool StoreSettings(const std::string& path,
                   const std::vector<std::pair<std::string, std::string>>& values) {
  if (path.empty()) return false;
  std::string text, why;
  switch (ReadSettingsBytes(path, &text, &why)) {
    case FileRead::kMissing:
      // Starting from the template gives the new file the other settings as well, commented out.
      text = SettingsFileTemplate();
      break;
    case FileRead::kRefused:
      WarnUnread(path, why, "the choice is not stored");
      return false;
    case FileRead::kRead:
      break;
  }
  return WriteWhole(path, SettingsTextWith(text, values));
}
