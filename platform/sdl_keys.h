// The viewer's own keys in the real backend, as one table: what each does,
// and the help lines that list them. Every other key goes to the show.
#pragma once
#include <SDL.h>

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
  kSeekForward,
  kSeekBack,
  kNextStep,
  kPreviousStep,
  kSeekStart,
};

// The action of a key press; a held key's repeats count only for the volume.
ViewerAction ViewerActionFor(const SDL_KeyboardEvent& key);
