// The viewer's seek keys, one row a move, as every backend names them: the
// window's key, the page's key, the virtual backend's scripted code.
#pragma once
#include <string>

#include "platform/seek.h"

struct SeekKey {
  SeekMove move;
  int scripted;           // the virtual backend's code (platform/machine.h)
  const char* windowKey;  // the window's key, by SDL's name for it
  const char* pageKey;    // the page's key, as a browser's KeyboardEvent names it
  bool repeats;           // held down, it seeks again
  const char* helpKeys;   // the help line's keys; null for the second of a pair
  const char* help;
};

extern const SeekKey kSeekKeys[];
extern const int kSeekKeyCount;

// The row of a move, or of a scripted code (null for any other code).
const SeekKey& SeekKeyFor(SeekMove move);
const SeekKey* SeekKeyScripted(int code);
// The page's keys, space-separated in the table's order, for the page to
// name a key by its place in that list.
std::string SeekPageKeys();
