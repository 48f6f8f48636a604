// The structure walk of an XM module before it is handed to the player: the
// player loads a file cut short inside its sample data without complaint and
// plays the missing part as silence, so completeness is checked here, by
// comparing every size the file states with the bytes it holds.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// The effect that marks a synchronisation point in the pattern data: XM
// effect W (number 32), which the tracker leaves unused and the player skips,
// so it has no audible effect. Its parameter is the sync argument.
constexpr uint8_t kSyncEffect = 32;

struct SyncPoint {
  int pattern;
  int row;
  unsigned argument;
};

struct ModuleWalk {
  bool wellFormed;               // false: not XM, ends early, or sizes point past the end
  std::vector<SyncPoint> syncs;  // in pattern, row order
};

ModuleWalk WalkModule(const uint8_t* bytes, size_t size);
