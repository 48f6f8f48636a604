#include <thread>

#include "tools/artgen/artwork.h"

namespace artgen {

// The groups share nothing but read-only font faces opened up front, so
// they are drawn side by side; the result is the same in any order.
std::vector<ArtFile> DrawAllPictures() {
  using Group = std::vector<ArtFile> (*)();
  static constexpr Group kGroups[] = {DrawSlides,    DrawDuskTextures, DrawHarbour, DrawWhale,
                                      DrawWhirlpool, DrawGreetings,    DrawCredits, DrawLighthouse};
  constexpr size_t kCount = std::size(kGroups);
  std::vector<std::vector<ArtFile>> drawn(kCount);
  std::vector<std::thread> workers;
  for (size_t g = 0; g < kCount; ++g)
    workers.emplace_back([&drawn, g] { drawn[g] = kGroups[g](); });
  for (std::thread& worker : workers) worker.join();
  std::vector<ArtFile> all;
  for (std::vector<ArtFile>& group : drawn)
    for (ArtFile& file : group) all.push_back(std::move(file));
  return all;
}

}  // namespace artgen
