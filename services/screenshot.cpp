/*
 * Saves the screen memory as an indexed PNG and works out the folder and name it goes under.
 * WriteScreenPng widens the DAC entries, asks ScreenshotPath for a name and hands both to the
 * fresh-file PNG writer. The folder is looked up again for each screenshot, from the setting, then
 * the user's folder list, then fallbacks.
 */
#include "services/screenshot.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <sstream>
#include <system_error>

#include "platform/screen.h"
#include "services/png_write.h"
#include "services/regular_file.h"
#include "services/settings.h"

namespace {

namespace fs = std::filesystem;

// user-dirs.dirs is a dozen lines.
constexpr size_t kMostListBytes = 64 * 1024;

// The error_code overload makes an unreadable path count as no folder instead of throwing.
bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

// XDG_PICTURES_DIR="$HOME/Pictures" from the user's folder list, if it names one.
std::string PicturesFolder(const std::string& home) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string list =
      (config && *config ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
  // Read as the settings file is: never waiting on a FIFO, at most a few kilobytes.
  std::FILE* in = OpenRegularStream(list.c_str());
  std::string text;
  if (in) {
    char buffer[4096];
    size_t n;
    // The size is tested before each read of up to 4096 bytes, so the text ends at 65536 bytes at
    // most.
    while (text.size() < kMostListBytes && (n = std::fread(buffer, 1, sizeof buffer, in)) > 0)
      text.append(buffer, n);
    std::fclose(in);
  }
  const std::string key = "XDG_PICTURES_DIR=";
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    // The key must start the line, which passes over lines commented out with "#".
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // Only a leading $HOME is expanded: with a home of /home/user, "$HOME/Pictures" becomes
    // "/home/user/Pictures".
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    // An entry whose folder does not exist is passed over, and the search goes on to later lines
    // and then to ~/Pictures.
    if (IsFolder(value)) return value;
  }
  return IsFolder(home + "/Pictures") ? home + "/Pictures" : "";
}

}  // namespace

// 256 colours through the DAC's palette, as demo-tool png writes a refresh.
std::string WriteScreenPng(int64_t refresh, const uint8_t* screen, const uint8_t* dac,
                           std::string* why) {
  uint8_t palette[256 * 3];
  for (int i = 0; i < 256 * 3; ++i) palette[i] = DacTo8Bit(dac[i]);
  std::string path = ScreenshotPath(refresh);
  // Kept for the error message, because the writer may change `path`.
  const std::string wanted = path;
  PngWrite result = WritePngIndexedFresh(&path, kScreenWidth, kScreenHeight, palette,
                                         [&](int y) { return screen + size_t(y) * kScreenWidth; });
  if (result == PngWrite::kWritten) return path;
  const char* reason =
      result == PngWrite::kEncodingFailed ? "PNG encoding failed" : std::strerror(errno);
  std::fprintf(stderr, "%s: cannot save the screenshot '%s': %s\n", ProgramName(),
               QuotedExcerpt(wanted, 4096).c_str(), reason);
  if (why) *why = reason;
  return "";
}

std::string ScreenshotFolder() {
  // A folder the user chose is returned without testing that it exists; a missing one shows up
  // when the file is opened.
  if (SettingValue chosen = ReadSetting("DEMO_SCREENSHOT_DIR"); chosen.given) return chosen.text;
  const char* home = std::getenv("HOME");
  std::string pictures = home && *home ? PicturesFolder(home) : "";
  return pictures.empty() ? "." : pictures;
}

std::string ScreenshotPath(int64_t refresh) {
  // The longest 64-bit number takes 20 characters, which with the fixed text and the terminator
  // makes 38 bytes.
  char name[48];
  std::snprintf(name, sizeof name, "sailing-demo-%05lld.png", static_cast<long long>(refresh));
  return ScreenshotFolder() + "/" + name;
}
