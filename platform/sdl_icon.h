// The window's icon: the program's own, as the program's icon hook
// (sdl_config.h) reads it.
#pragma once
#include <SDL.h>

// Gives `window` the icon; without one the window keeps the desktop's.
void WindowSetIcon(SDL_Window* window);
