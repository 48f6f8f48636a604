// The viewer's own keys as the real backend's window acts on them, for help
// texts; the table itself lives with the window's key handling.
#pragma once
#include <string>

// One help line a key ("  F11, Alt+Enter   fullscreen on and off\n").
std::string ViewerKeysHelp();
