// One keyed block copy as the mosaic's lifebuoy overlay makes it every frame:
// 200 x 150 pixels, about half of them the key colour.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "image/blocks.h"

namespace {

void BM_PutBlockKeyed(benchmark::State& state) {
  std::vector<uint8_t> target(640 * 300, 7), block(200 * 150);
  for (size_t i = 0; i < block.size(); ++i) block[i] = (i * 37 / 11) % 3 == 0 ? 0 : i % 251 + 1;
  for (auto _ : state) {
    PutBlockKeyed(target.data(), block.data(), 250, 100, 450, 250, 0);
    benchmark::DoNotOptimize(target.data());
  }
}
BENCHMARK(BM_PutBlockKeyed);

}  // namespace
