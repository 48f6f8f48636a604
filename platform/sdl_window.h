// The real backend's window: screen memory shown through the DAC, scaled
// to the window with the chosen aspect and letterboxed.
#pragma once

bool WindowOpen();  // false, with SDL's reason on stderr, when it cannot be set up
void WindowClose();
bool WindowIsOpen();
void WindowPresent();  // upload the screen memory and show it
void WindowToggleFullscreen();
