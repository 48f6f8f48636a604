// What the export pays per frame to turn the screen into a video frame: RGB
// (PNG and the encoders' old input), planar 4:4:4 (YUV4MPEG2, mkv) and 4:2:0
// (mp4, webm), at scales 1 to 4, on one thread and in bands on four.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "platform/machine.h"
#include "raster/row_bands.h"
#include "tools/demo-tool/video_frames.h"

namespace {

template <FrameFormat Format>
void BM_ConvertScreen(benchmark::State& state) {
  std::vector<uint8_t> screen(kScreenBytes), dac(768);
  for (size_t i = 0; i < screen.size(); ++i) screen[i] = static_cast<uint8_t>(i * 7 + i / 640);
  for (size_t i = 0; i < dac.size(); ++i) dac[i] = static_cast<uint8_t>(i % 64);
  const FrameShape shape = {static_cast<int>(state.range(0)), false};
  StartBandThreads(static_cast<int>(state.range(1)));
  std::vector<uint8_t> out(FrameBytes(shape, Format));
  for (auto _ : state) {
    ConvertScreen(screen.data(), dac.data(), shape, Format, out.data());
    benchmark::DoNotOptimize(out.data());
  }
  StopBandThreads();
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(out.size()));
}

void Shapes(benchmark::internal::Benchmark* b) {
  b->ArgNames({"scale", "threads"})
      ->ArgsProduct({{1, 2, 3, 4}, {1, 4}})
      ->UseRealTime()
      ->Unit(benchmark::kMicrosecond);
}

BENCHMARK(BM_ConvertScreen<FrameFormat::kRgb>)->Apply(Shapes);
BENCHMARK(BM_ConvertScreen<FrameFormat::kYuv444>)->Apply(Shapes);
BENCHMARK(BM_ConvertScreen<FrameFormat::kYuv420>)->Apply(Shapes);

}  // namespace
