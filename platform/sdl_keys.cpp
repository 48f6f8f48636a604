/*
 * Turns SDL key presses into viewer actions and builds the help text from the same tables, so a
 * new row serves both. A press is looked up among the shared seek keys first, then in kViewerKeys;
 * one found in neither comes back as kNone. The help lists kViewerKeys first and the seek keys
 * after them.
 */
#include "platform/sdl_keys.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/seek_keys.h"
#include "platform/viewer_keys.h"

namespace {

struct ViewerKey {
  SDL_Keycode key;
  Uint16 modifiers;  // one of these must be held; 0: any or none
  ViewerAction action;
  bool repeats;      // a held key acts again
  const char* keys;  // the help line's keys; null for a second binding of a line
  const char* what;
};

// The first row whose key and modifiers match wins. Rows with null keys are further bindings and
// add no help line.
const ViewerKey kViewerKeys[] = {
    {SDLK_F11, 0, ViewerAction::kFullscreen, false, "F11, F, Alt+Enter",
     "fullscreen on and off (a double click too)"},
    {SDLK_f, 0, ViewerAction::kFullscreen, false, nullptr, nullptr},
    {SDLK_RETURN, KMOD_ALT, ViewerAction::kFullscreen, false, nullptr, nullptr},
    {SDLK_KP_ENTER, KMOD_ALT, ViewerAction::kFullscreen, false, nullptr, nullptr},
    {SDLK_PAUSE, 0, ViewerAction::kPause, false, "Pause, P, Space",
     "pause and resume the whole show: picture, music and timing"},
    {SDLK_p, 0, ViewerAction::kPause, false, nullptr, nullptr},
    {SDLK_SPACE, 0, ViewerAction::kPause, false, nullptr, nullptr},
    {SDLK_F12, 0, ViewerAction::kScreenshot, false, "F12",
     "save the screen as a 640 x 400 PNG in the screenshot folder"},
    {SDLK_m, 0, ViewerAction::kMute, false, "M", "mute and unmute the music"},
    {SDLK_PLUS, 0, ViewerAction::kVolumeUp, true, "+, -", "music volume up, down"},
    {SDLK_EQUALS, 0, ViewerAction::kVolumeUp, true, nullptr, nullptr},
    {SDLK_KP_PLUS, 0, ViewerAction::kVolumeUp, true, nullptr, nullptr},
    {SDLK_MINUS, 0, ViewerAction::kVolumeDown, true, nullptr, nullptr},
    {SDLK_KP_MINUS, 0, ViewerAction::kVolumeDown, true, nullptr, nullptr},
    {SDLK_q, 0, ViewerAction::kQuit, false, "Q, Ctrl+Q",
     "quit at once (exit code 1, as closing the window)"},
};

// The seek keys come from their own table, the same for every backend.
const SeekKey* SeekKeyOf(const SDL_KeyboardEvent& event) {
  for (int i = 0; i < kSeekKeyCount; ++i)
    if (SDL_GetKeyFromName(kSeekKeys[i].windowKey) == event.keysym.sym) return &kSeekKeys[i];
  return nullptr;
}

// Pads the keys so that the descriptions line up: with width 17, "F12" gets 17 + 3 - 3 = 17
// spaces. width must cover the longest keys text, as the subtraction is unsigned.
void AddHelpLine(const char* keys, const char* what, size_t width, std::string* text) {
  if (keys)
    *text +=
        "  " + std::string(keys) + std::string(width + 3 - std::strlen(keys), ' ') + what + "\n";
}

}  // namespace

ViewerAction ViewerActionFor(const SDL_KeyboardEvent& event, SeekMove* move) {
  if (const SeekKey* seek = SeekKeyOf(event)) {
    // kHeld rather than kNone, so that the repeats are not taken for keys of the show; move stays
    // untouched.
    if (event.repeat && !seek->repeats) return ViewerAction::kHeld;
    *move = seek->move;
    return ViewerAction::kSeek;
  }
  for (const ViewerKey& entry : kViewerKeys) {
    if (entry.key != event.keysym.sym) continue;
    // Enter without Alt passes over its row here and can end as kNone, while Alt+Enter toggles
    // fullscreen.
    if (entry.modifiers != 0 && (event.keysym.mod & entry.modifiers) == 0) continue;
    if (event.repeat && !entry.repeats) return ViewerAction::kHeld;
    return entry.action;
  }
  return ViewerAction::kNone;
}

std::string ViewerKeysHelp() {
  // Both tables are measured before any line is written, as they share one column.
  size_t width = 0;
  for (const ViewerKey& entry : kViewerKeys)
    if (entry.keys) width = std::max(width, std::strlen(entry.keys));
  for (int i = 0; i < kSeekKeyCount; ++i)
    if (kSeekKeys[i].helpKeys) width = std::max(width, std::strlen(kSeekKeys[i].helpKeys));
  std::string text;
  for (const ViewerKey& entry : kViewerKeys) AddHelpLine(entry.keys, entry.what, width, &text);
  for (int i = 0; i < kSeekKeyCount; ++i)
    AddHelpLine(kSeekKeys[i].helpKeys, kSeekKeys[i].help, width, &text);
  return text;
}
