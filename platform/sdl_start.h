// Starting SDL's subsystems. The program keeps its own signal handlers
// (quit requests with the shell's codes); SDL is told to install none.
#pragma once
#include <SDL.h>

bool SdlStartSubsystem(Uint32 subsystem);
