/*
 * Looks for the folder that holds both the pictures folder and the music file, and words the
 * message for when it is not found. `FindDataFolder` tries the candidates in order and stops at
 * the first complete one; failing that, it returns the first that holds either item, with
 * `complete` not set. The folders it tried are kept for `MissingDataMessage` to list.
 */
#include "services/data_folder.h"

#include <filesystem>
#include <system_error>

#include "services/settings.h"

namespace {

namespace fs = std::filesystem;

std::string Lower(std::string text) {
  for (char& c : text)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return text;
}

// Names are matched without regard to case, as the program's file names are.
bool Holds(const fs::path& folder, const char* name, bool directory) {
  std::error_code error;
  fs::directory_iterator it(folder, error);
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    // Only the entry's name is lowered, so `name` must be passed in lower case. A match of the
    // wrong kind does not end the search: a plain file PICS may sit beside a folder pics.
    if (Lower(it->path().filename().string()) != name) continue;
    std::error_code statError;
    if (fs::is_directory(it->path(), statError) == directory) return true;
  }
  return false;
}

std::string Normal(const fs::path& path) {
  std::error_code error;
  // Resolves ".." even where the last part does not exist: /opt/x/bin/../data becomes /opt/x/data.
  fs::path canonical = fs::weakly_canonical(path, error);
  return (error ? path : canonical).string();
}

}  // namespace

std::string ExecutableFolder() {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  return error ? "" : self.parent_path().string();
}

namespace {

// The folder the user named (--data, DEMO_DATA_DIR, the settings file's
// data-dir), which replaces the search: a show asked for by name is never
// swapped for another one found elsewhere.
std::vector<fs::path> Candidates(bool* named) {
  SettingValue chosen = ReadSetting("DEMO_DATA_DIR");
  *named = chosen.given;
  if (chosen.given) return {fs::path(chosen.text)};
  // The current folder must stay first: `MissingDataMessage` labels entry 0 of an unnamed search
  // as the current folder.
  std::vector<fs::path> candidates = {fs::path(".")};
  std::string bin = ExecutableFolder();
  if (!bin.empty()) {
    candidates.push_back(fs::path(bin) / ".." / "data");
    candidates.push_back(fs::path(bin) / ".." / "share" / "sailing-demo");
  }
  return candidates;
}

}  // namespace

DataSearch FindDataFolder() {
  DataSearch search;
  std::string partial;
  for (const fs::path& candidate : Candidates(&search.named)) {
    std::error_code error;
    std::string shown = Normal(candidate == "." ? fs::current_path(error) : candidate);
    search.searched.push_back(shown);
    bool pictures = Holds(candidate, "pics", true);
    bool music = Holds(candidate, "treo2.xm", false);
    // The current folder stays "." and a named one stays as written; the others are kept in
    // resolved form.
    std::string kept = candidate == "." || search.named ? candidate.string() : shown;
    if (pictures && music) {
      search.folder = kept;
      search.complete = true;
      return search;
    }
    // Remembered but not returned yet, since a later candidate may hold both.
    if ((pictures || music) && partial.empty()) partial = kept;
  }
  search.folder = partial;
  return search;
}

std::string MissingDataMessage(const DataSearch& search) {
  std::string text = std::string(ProgramName()) +
                     ": the show's files are missing: neither treo2.xm nor the PICS folder is in\n";
  for (size_t i = 0; i < search.searched.size(); ++i) {
    const char* note = search.named ? " (the data folder asked for)"
                       : i == 0     ? " (the current folder)"
                                    : "";
    text += "  " + search.searched[i] + note + "\n";
  }
  if (search.named)
    return text + "Name a folder that holds both, such as the build's data folder.\n";
  text +=
      "Start the show with 'sailing-demo' once it is installed, or from the build's data\n"
      "folder: cd build/data && ../bin/demo\n";
  return text;
}
