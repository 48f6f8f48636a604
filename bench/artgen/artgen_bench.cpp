// Drawing and encoding all 25 pictures of the show, as the build does.
#include <benchmark/benchmark.h>

#include "tools/artgen/artwork.h"

namespace {

void DrawEveryPicture(benchmark::State& state) {
  for (auto _ : state) {
    auto files = artgen::DrawAllPictures();
    benchmark::DoNotOptimize(files.data());
  }
}
BENCHMARK(DrawEveryPicture)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
