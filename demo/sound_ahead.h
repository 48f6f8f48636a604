// The music of a virtual run rendered on a thread of its own, some refreshes
// ahead of the refreshes that take it, so the show's frames and its music are
// made side by side. The blocks are taken in the order they were rendered,
// each exactly once, so the music is the same as when every refresh renders
// its own; a sync row the player reached is handed over with its block.
#pragma once
#include <cstdint>

inline constexpr int kAheadFrames = 630;  // one refresh at 44100 Hz
inline constexpr int kAheadSyncs = 4;     // more rows than one refresh can enter

struct SyncHit {
  unsigned argument, position, row;
};

struct MusicBlock {
  int16_t frames[kAheadFrames * 2];  // interleaved stereo
  SyncHit syncs[kAheadSyncs];
  int syncCount;
};

// Fills the next block; runs on the rendering thread.
using RenderBlock = void (*)(MusicBlock* block);

// Starts the thread; `render` must not touch anything the caller uses
// until AheadStop. A build without threads starts none, and AheadRunning
// stays false.
void AheadStart(RenderBlock render);
bool AheadRunning();
// The next block, waiting for it when the thread is behind; it stays valid
// until AheadRelease, which hands its place back to the thread.
const MusicBlock* AheadTake();
void AheadRelease();
// Joins the thread; the blocks rendered and not taken are dropped. Does
// nothing when it is not running. Also runs at exit.
void AheadStop();
