// The window's icon: the program's own, as tools/icongen draws it for the
// desktop, read at run time from where the build or the package put it.
#pragma once
#include <SDL.h>

// Gives `window` the icon; without the file the window keeps the desktop's.
void WindowSetIcon(SDL_Window* window);
