// What the table-effect scenes and the dome cost per frame, and the vortex's
// set-up with its 192000 arc tangents. The show plays at 100 times real time
// in virtual time when a frame stays well under 0.5 ms.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine3d/object3d.h"
#include "engine3d/transform.h"
#include "image/blocks.h"
#include "raster/frame_buffers.h"
#include "scenes/credits_vortex_tables.h"
#include "scenes/greetings_dome_frame.h"
#include "scenes/mosaic_swirl_tables.h"

namespace {

std::vector<uint8_t> Pattern(size_t bytes) {
  std::vector<uint8_t> picture(bytes);
  for (size_t i = 0; i < bytes; ++i) picture[i] = static_cast<uint8_t>(i * 7 + i / 251);
  return picture;
}

struct Frame {
  std::vector<uint8_t> back = std::vector<uint8_t>(192000);
  Frame() { BackBuffer = back.data(); }
  ~Frame() { BackBuffer = nullptr; }
};

void BM_VortexSetUp(benchmark::State& state) {
  for (auto _ : state) {
    VortexTables tables = AllocateVortexTables();
    FillIntSqrtTable(tables.intSqrt, kVortexSqrtEntries);
    FillVortexAngleAndRadius(tables);
    FillVortexRadiusRings(tables);
    benchmark::DoNotOptimize(tables.radius[96000]);
    FreeVortexTables(&tables);
  }
}
BENCHMARK(BM_VortexSetUp)->Unit(benchmark::kMillisecond);

// The sky pass and the two block copies of one frame.
void BM_VortexFrame(benchmark::State& state) {
  Frame frame;
  VortexTables tables = AllocateVortexTables();
  FillIntSqrtTable(tables.intSqrt, kVortexSqrtEntries);
  FillVortexAngleAndRadius(tables);
  FillVortexRadiusRings(tables);
  const std::vector<uint8_t> sky = Pattern(kVortexSkyBytes);
  const std::vector<uint8_t> line = Pattern(640 * 32);
  const std::vector<uint8_t> anim = Pattern(29 * 22);
  int32_t offset = 0;
  for (auto _ : state) {
    DrawVortexBackground(BackBuffer, tables, sky.data(), offset);
    PutBlock(BackBuffer, line.data(), 0, 134, 640, 166);
    PutBlock(BackBuffer, anim.data(), 439, 139, 468, 161);
    benchmark::ClobberMemory();
    offset = (offset + kVortexSkyStep) % 8080;
  }
  FreeVortexTables(&tables);
}
BENCHMARK(BM_VortexFrame)->Unit(benchmark::kMicrosecond);

// A mosaic frame with blocks of the given size, and the keyed overlay.
void BM_MosaicFrame(benchmark::State& state) {
  Frame frame;
  SwirlTables tables = AllocateSwirlTables();
  FillSwirlTables(tables);
  const std::vector<uint8_t> picture = Pattern(192000);
  const std::vector<uint8_t> overlay = Pattern(200 * 150);
  const int32_t size = static_cast<int32_t>(state.range(0));
  int32_t n = 1;
  for (auto _ : state) {
    MosaicFill(picture.data(), BackBuffer, size, size);
    const OverlaySpan span = OverlaySway(tables.sine640, n);
    PutBlockKeyed(BackBuffer, overlay.data(), span.x0, 150, span.x1, 300, 255);
    benchmark::ClobberMemory();
    n = n % 600 + 1;
  }
  FreeSwirlTables(&tables);
}
BENCHMARK(BM_MosaicFrame)->Arg(1)->Arg(17)->Arg(33)->Unit(benchmark::kMicrosecond);

// The swirl image rebuilt and the zoomer over the whole frame.
void BM_ZoomerFrame(benchmark::State& state) {
  Frame frame;
  SwirlTables tables = AllocateSwirlTables();
  FillSwirlTables(tables);
  const std::vector<uint8_t> texture = Pattern(kSwirlBytes);
  int32_t c = 0;
  for (auto _ : state) {
    c = c % 300 + 1;
    BuildSwirlImage(tables, texture.data(), c, kSwirlStep * (c - 1));
    DrawZoomer(BackBuffer, tables.image, ZoomerStepAt(tables.sine640, 2 * c % 640));
    benchmark::ClobberMemory();
  }
  FreeSwirlTables(&tables);
}
BENCHMARK(BM_ZoomerFrame)->Unit(benchmark::kMicrosecond);

// Clear, rotate, project and fill the bowl, at times across the scene.
void BM_DomeFrame(benchmark::State& state) {
  Frame frame;
  const std::vector<uint8_t> picture = Pattern(kGreetingsBytes);
  int32_t sway[kSwayEntries];
  FillSwayTable(sway);
  FillSinTable();
  Object3D* dome = BuildGreetingsDome();
  uint32_t t = 0;
  for (auto _ : state) {
    DrawDomeFrame(dome, sway, picture.data(), t);
    benchmark::ClobberMemory();
    t = (t + 1) % 951;
  }
  FreeObject3D(dome);
}
BENCHMARK(BM_DomeFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
