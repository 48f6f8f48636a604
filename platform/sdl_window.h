// The real backend's window: screen memory shown through the DAC, scaled
// to the window with the chosen aspect and letterboxed.
#pragma once
#include <string>

bool WindowOpen();  // false, with SDL's reason on stderr, when it cannot be set up
void WindowClose();
bool WindowIsOpen();
// Uploads the screen memory and shows it, when it or the notes changed;
// `pacerShows`: as the picture of the refresh in progress.
void WindowPresent(bool pacerShows = false);
void WindowNeedsRedraw();  // the window was exposed or resized: the next present draws
void WindowToggleFullscreen();
// The title "Sailing demo", with "(note)" after it when `note` is given.
void WindowSetTitleNote(const char* note);
// Saves what the window shows as a PNG named with its refresh: the path, or
// empty when it could not be written, with the reason in `why`.
std::string WindowSaveScreenshot(std::string* why = nullptr);
