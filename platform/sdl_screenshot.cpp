/*
 * Saves a screen and its palette as a PNG through libpng, and works out where such a file goes.
 * ScreenshotPath names the file after the refresh and asks ScreenshotFolder for the folder, which
 * tries the setting, then the user's pictures folder, then the current one. WriteScreenPng removes
 * the incomplete file when encoding or closing fails.
 */
#include "platform/sdl_screenshot.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>

#include "platform/platform.h"
#include "platform/settings.h"

namespace {

namespace fs = std::filesystem;

// With the error code, a path that cannot be examined counts as no folder instead of throwing.
bool IsFolder(const std::string& path) {
  std::error_code error;
  return !path.empty() && fs::is_directory(path, error);
}

// XDG_PICTURES_DIR="$HOME/Pictures" from the user's folder list, if it names one.
std::string PicturesFolder(const std::string& home) {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  std::string list =
      (config && *config ? std::string(config) : home + "/.config") + "/user-dirs.dirs";
  // A list that cannot be opened yields no lines, which leaves the ~/Pictures fallback.
  std::ifstream in(list);
  const std::string key = "XDG_PICTURES_DIR=";
  for (std::string line; std::getline(in, line);) {
    if (line.rfind(key, 0) != 0) continue;
    std::string value = line.substr(key.size());
    if (value.size() >= 2 && value.front() == '"' && value.back() == '"')
      value = value.substr(1, value.size() - 2);
    // "$HOME/Pictures" with home "/home/user" becomes "/home/user/Pictures"; 5 is the length of
    // "$HOME".
    if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
    if (IsFolder(value)) return value;
  }
  return IsFolder(home + "/Pictures") ? home + "/Pictures" : "";
}

}  // namespace

// 256 colours through the DAC's palette, as demo-tool png writes a refresh.
bool WriteScreenPng(const std::string& path, const uint8_t* screen, const uint8_t* dac) {
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) {
    std::fprintf(stderr, "%s: cannot write the screenshot '%s'\n", ProgramName(), path.c_str());
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // libpng reports errors by jumping back to this setjmp, so a failure in any png call below also
  // ends in this cleanup.
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(file);
    std::remove(path.c_str());
    std::fprintf(stderr, "%s: PNG encoding of '%s' failed\n", ProgramName(), path.c_str());
    return false;
  }
  png_init_io(png, file);
  png_set_IHDR(png, info, kScreenWidth, kScreenHeight, 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_color colours[256];
  for (int i = 0; i < 256; ++i)
    colours[i] = {DacTo8Bit(dac[i * 3]), DacTo8Bit(dac[i * 3 + 1]), DacTo8Bit(dac[i * 3 + 2])};
  png_set_PLTE(png, info, colours, 256);
  png_write_info(png, info);
  for (int y = 0; y < kScreenHeight; ++y)
    png_write_row(png, const_cast<uint8_t*>(screen) + size_t(y) * kScreenWidth);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  // Closing flushes what is still buffered, so a full disk may show only here.
  if (std::fclose(file) != 0) {
    std::remove(path.c_str());
    std::fprintf(stderr, "%s: cannot write the screenshot '%s'\n", ProgramName(), path.c_str());
    return false;
  }
  return true;
}

std::string ScreenshotFolder() {
  // A given setting is returned as it stands, without the folder check the pictures folder gets.
  if (SettingValue chosen = ReadSetting("DEMO_SCREENSHOT_DIR"); chosen.given) return chosen.text;
  const char* home = std::getenv("HOME");
  std::string pictures = home && *home ? PicturesFolder(home) : "";
  return pictures.empty() ? "." : pictures;
}

std::string ScreenshotPath(int64_t refresh) {
  char name[48];
  // Five digits are a minimum: refresh 123456 keeps all six.
  std::snprintf(name, sizeof name, "sailing-demo-%05lld.png", static_cast<long long>(refresh));
  return ScreenshotFolder() + "/" + name;
}
