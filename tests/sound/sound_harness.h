// The sound layer driven in-process: a directory holding a "treo2.xm" and a
// virtual run whose music is collected refresh by refresh.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tests/support/temp_dir.h"

// Makes a fresh directory with `module` as "treo2.xm" the current one for
// its lifetime.
struct ModuleDirectory {
  TempDir dir;
  std::string previous;
  explicit ModuleDirectory(const std::string& module);
  ~ModuleDirectory();
};

struct VirtualMusic {
  std::vector<int16_t> samples;    // every refresh's frames, interleaved stereo
  std::vector<int> framesPerPull;  // what each refresh rendered
  int32_t frameCounter = 0;        // FrameCounter after the refreshes
  std::vector<unsigned> syncs;     // argument, position, row of each sync call
};

// Starts the sound layer on the virtual backend as the entry routine does,
// plays `refreshes` refreshes, then stops, frees and closes it.
VirtualMusic PlayVirtual(int refreshes);
