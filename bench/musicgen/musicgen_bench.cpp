/*
 * Times building the music module in memory, first the whole of it and then its instruments alone,
 * without writing a file.
 */
#include <benchmark/benchmark.h>

#include "tools/musicgen/instruments.h"
#include "tools/musicgen/song.h"
#include "tools/musicgen/xm_writer.h"

namespace {

// The whole generator: instruments, composition and the file's bytes.
void BM_ComposeAndWriteModule(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<uint8_t> bytes = WriteXm(ComposeSong().module);
    // Handing over the pointer keeps the compiler from dropping a result nobody reads.
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(BM_ComposeAndWriteModule)->Unit(benchmark::kMillisecond);

void BM_SynthesiseInstruments(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(BuildInstruments().size());
}
BENCHMARK(BM_SynthesiseInstruments)->Unit(benchmark::kMillisecond);

}  // namespace
