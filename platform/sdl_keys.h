// The viewer's own keys in the real backend, as one table: what each does,
// and the help lines that list them. Every other key goes to the show.
#pragma once
#include <SDL.h>

#include "platform/seek.h"

enum class ViewerAction {
  kNone,  // a key of the show
  kHeld,  // a viewer key held down: its repeat does nothing
  kFullscreen,
  kPause,
  kScreenshot,
  kMute,
  kVolumeUp,
  kVolumeDown,
  kQuit,
  kSeek,  // one of the seek keys (platform/seek_keys.h)
};

// The action of a key press, and for a seek key its move; a held key's
// repeats count only for the volume and the ten-second seeks.
ViewerAction ViewerActionFor(const SDL_KeyboardEvent& key, SeekMove* move);
