// Screenshots of the real window: the visible screen as a 640 x 400 PNG,
// through the DAC as it stood, the same picture the tool writes for that
// refresh.
#pragma once
#include <cstdint>
#include <string>

// Writes the screen memory as a 256-colour PNG whose palette is the DAC's
// 6-bit entries widened to 8 bits, the file demo-tool png writes, named
// ScreenshotPath(refresh), or with -1, -2, ... when that name is taken: a
// file, a link or anything else under a name is never written through or
// replaced. The name written, or empty with the reason on stderr and, when
// `why` is given, in it.
std::string WriteScreenPng(int64_t refresh, const uint8_t* screen, const uint8_t* dac,
                           std::string* why = nullptr);

// Where screenshots go: the screenshot-dir setting, else the user's pictures
// folder (XDG_PICTURES_DIR of user-dirs.dirs, else ~/Pictures) when it
// exists, else the current folder.
std::string ScreenshotFolder();

// "sailing-demo-01234.png" in ScreenshotFolder for refresh 1234.
std::string ScreenshotPath(int64_t refresh);
