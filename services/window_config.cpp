/*
 * Turns the settings into the SdlConfig the window backend runs on. WindowConfigFromSettings reads
 * the sound, notes and start-tick values straight away, but hands over the window's shape as a
 * function, ReadWindowSettings, because the allowed display numbers depend on the display count it
 * is passed. The size warning, screenshot writer and icon reader go across as functions in the
 * same way.
 */
#include "services/window_config.h"

#include <string>
#include <vector>

#include "services/data_folder.h"
#include "services/png_write.h"
#include "services/screenshot.h"
#include "services/settings.h"

namespace {

// Beside the executable: the build's icons, then the package's hicolor theme.
const char* const kIconPaths[] = {
    "/../icons/64x64/sailing-demo.png",
    "/../share/icons/hicolor/64x64/apps/sailing-demo.png",
};

WindowSettings ReadWindowSettings(int displays) {
  // This has to come before DEMO_DISPLAY is read below, so that the value is checked against the
  // narrowed range. Two displays allow 0 and 1; a count of 0 is skipped, since it would give the
  // empty range 0 to -1.
  if (displays > 0) SetSettingRange("DEMO_DISPLAY", 0, displays - 1);
  WindowSettings s;
  SettingValue size = ReadSetting("DEMO_WINDOW_SIZE");
  if (size.given) {
    s.width = static_cast<int>(size.width);
    s.height = static_cast<int>(size.height);
    s.sizeOrigin = size.origin;
  }
  s.squarePixels = ReadSetting("DEMO_ASPECT").number == kAspectSquare;
  s.integerScale = ReadSetting("DEMO_SCALING").number == kScalingInteger;
  s.fullscreen = ReadSetting("DEMO_FULLSCREEN").number != 0;
  s.vsync = ReadSetting("DEMO_VSYNC").number != 0;
  s.display = static_cast<int>(ReadSetting("DEMO_DISPLAY").number);
  return s;
}

void WarnSize(const std::string& origin, const std::string& problem, const std::string& instead) {
  SettingValue size;
  size.origin = origin;  // named as the user gave it
  WarnSettingValue(size, problem, instead);
}

// The program's own icon, as tools/icongen draws it for the desktop, read
// from where the build or the package put it.
bool ReadIcon(int* width, int* height, std::vector<uint8_t>* rgba) {
  const std::string bin = ExecutableFolder();
  // With an empty folder name the icon paths would start at the root directory.
  if (bin.empty()) return false;
  for (const char* path : kIconPaths)
    if (ReadPngRgba(bin + path, width, height, rgba)) return true;
  return false;
}

}  // namespace

SdlConfig WindowConfigFromSettings() {
  SdlConfig config;
  config.programName = ProgramName();
  config.startTicks = static_cast<uint32_t>(ReadSetting("DEMO_START_TICKS").number);
  // Without a given volume, the one SdlConfig starts with stays, not the default from the settings
  // table.
  if (SettingValue volume = ReadSetting("DEMO_VOLUME"); volume.given)
    config.volume = static_cast<int>(volume.number);
  config.notes = ReadSetting("DEMO_NOTES").number != 0;
  config.soundMessages = ReadSetting("DEMO_SOUND_MESSAGES").number == 1;
  config.window = ReadWindowSettings;
  config.warnSize = WarnSize;
  config.screenshot = WriteScreenPng;
  config.icon = ReadIcon;
  return config;
}
