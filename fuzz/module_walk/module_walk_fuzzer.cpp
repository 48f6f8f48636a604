// libFuzzer target: the structure walk of an XM module on any bytes. Every
// size the bytes state is checked against the bytes held, so the walk must
// end on every input without reading past it, and the syncs it finds come
// in pattern and row order, as the sound layer relies on.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "demo/sound_module_walk.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A copy of exactly `size` bytes, so that a read past the end is one past
  // a heap block the address sanitizer watches.
  std::vector<uint8_t> bytes(data, data + size);
  ModuleWalk walk = WalkModule(bytes.data(), bytes.size());
  for (size_t i = 1; i < walk.syncs.size(); ++i) {
    const SyncPoint& a = walk.syncs[i - 1];
    const SyncPoint& b = walk.syncs[i];
    if (b.pattern < a.pattern || (b.pattern == a.pattern && b.row < a.row)) std::abort();
  }
  return 0;
}
