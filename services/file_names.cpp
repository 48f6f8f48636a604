// The resolver of the program's file names: backslash-separated, mixed-case
// names looked up component by component on a case-sensitive file system.
#include "services/file_names.h"

#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

namespace fs = std::filesystem;

fs::path baseFolder = ".";

bool IsSeparator(char c) { return c == '\\' || c == '/'; }

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// The components of a relative name; false for an absolute or drive name, an
// empty component or "..".
bool SplitName(std::string_view name, std::vector<std::string_view>* components) {
  if (name.empty() || IsSeparator(name[0])) return false;
  if (name.size() >= 2 && name[1] == ':') return false;
  size_t start = 0;
  for (size_t i = 0; i <= name.size(); ++i) {
    if (i < name.size() && !IsSeparator(name[i])) continue;
    std::string_view component = name.substr(start, i - start);
    if (component.empty() || component == "..") return false;
    components->push_back(component);
    start = i + 1;
  }
  return true;
}

// A directory for all but the last component; the last names a file, so a
// directory there does not resolve.
bool Fits(const fs::path& candidate, bool wantDirectory) {
  std::error_code error;
  fs::file_status status = fs::status(candidate, error);
  if (error || !fs::exists(status)) return false;
  return fs::is_directory(status) == wantDirectory;
}

// The entry of `directory` that `component` names: the exact name, else the
// first in byte order that differs only in case.
bool MatchComponent(const fs::path& directory, std::string_view component, bool wantDirectory,
                    std::string* match) {
  if ((component == "." && wantDirectory) || Fits(directory / component, wantDirectory)) {
    *match = component;
    return true;
  }
  std::error_code error;
  fs::directory_iterator it(directory, error);
  bool found = false;
  for (; !error && it != fs::directory_iterator(); it.increment(error)) {
    std::string entry = it->path().filename().string();
    if (!EqualIgnoringCase(entry, component) || (found && entry >= *match)) continue;
    if (!Fits(it->path(), wantDirectory)) continue;
    *match = entry;
    found = true;
  }
  return found;
}

}  // namespace

bool ResolveFileName(const char* name, std::string* path) {
  std::vector<std::string_view> components;
  if (name == nullptr || !SplitName(name, &components)) return false;
  fs::path resolved;
  for (size_t i = 0; i < components.size(); ++i) {
    std::string match;
    fs::path directory = resolved.empty() ? baseFolder : resolved;
    if (!MatchComponent(directory, components[i], i + 1 < components.size(), &match)) return false;
    resolved = (resolved.empty() && baseFolder != "." ? baseFolder : resolved) / match;
  }
  *path = resolved.string();
  return true;
}

void SetFileNameFolder(const std::string& folder) { baseFolder = folder.empty() ? "." : folder; }
