// The music player under the sound layer: one module, loaded from memory and
// rendered on request into interleaved frames. Its one implementation is
// music_player_xmp.cpp, on libxmp; another library or another platform
// replaces that file and its lines in CMakeLists.txt, nothing else.
#pragma once
#include <cstddef>
#include <cstdint>

#include "demo/sound_errors.h"
#include "platform/audio.h"

struct MusicPlayer;  // the library's player, opaque to the layer

// Where the player stands: the song position, its pattern and the row.
struct MusicPosition {
  int position;
  int pattern;
  int row;
};

MusicPlayer* MusicCreate();  // nullptr when out of memory
void MusicDestroy(MusicPlayer* player);

// The whole module file. The player keeps its own copy of what it needs.
bool MusicLoad(MusicPlayer* player, const uint8_t* bytes, size_t size, SoundFailure* failure);
void MusicUnload(MusicPlayer* player);

// Sets the player up for `format` and starts the loaded module from its
// beginning; it loops for as long as it is rendered.
bool MusicStart(MusicPlayer* player, const AudioFormat& format, SoundFailure* failure);
void MusicStop(MusicPlayer* player);  // the module ends: rendering fails from now on
void MusicEnd(MusicPlayer* player);   // undoes MusicStart

// The next `bytes` bytes of frames in the started format. False when the
// player has nothing to render; the buffer is then left as it was.
bool MusicRender(MusicPlayer* player, uint8_t* buffer, int bytes);
MusicPosition MusicWhere(MusicPlayer* player);
// How long the started module plays before it loops, in milliseconds.
int64_t MusicDurationMs(MusicPlayer* player);

// The library's load and start results with errno as it stood after the
// call, onto the layer's failures.
SoundFailure SoundFailureOfPlayer(int result, int savedErrno);
