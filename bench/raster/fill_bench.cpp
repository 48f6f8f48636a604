// The cost of drawing the boat-on-water scene's frames (996 faces of water,
// hull and sail through the depth-cued filler, at the first frame and with
// the boat half way across), on one thread and in bands on 1 to 8, the
// frame as one pass of bands, frames with the scene's serial work between
// their passes, and the pixel rate of the span writers on full-width rows.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine3d/meshes.h"
#include "engine3d/transform.h"
#include "raster/frame_buffers.h"
#include "raster/frame_fill.h"
#include "raster/row_bands.h"
#include "raster/triangles.h"
#include "scenes/boat_on_water.h"

namespace {

struct Frame {
  std::vector<uint8_t> back = std::vector<uint8_t>(640 * 300);
  std::vector<int32_t> depth = std::vector<int32_t>(640 * 300);
  Frame() {
    BackBuffer = back.data();
    ZBuf = depth.data();
    ZBase = 0;
  }
};

// A texture with every palette index in it, so no span reads a run of one
// value.
std::vector<uint8_t> PatternTexture() {
  std::vector<uint8_t> texture(65536);
  for (int i = 0; i < 65536; ++i) texture[i] = static_cast<uint8_t>(i * 7 + (i >> 8) * 13);
  return texture;
}

// Raises ZBase as a scene does after a frame, clearing the depth buffer
// before the 32-bit bias could wrap.
void NextFrame(Frame& frame) {
  ZBase += kZBaseStep;
  if (ZBase > 2000000000) {
    frame.depth.assign(frame.depth.size(), 0);
    ZBase = 0;
  }
}

// The water, hull and sail of the scene at time t of its approach, rotated
// and projected, ready to be drawn.
struct BoatScene {
  Object3D* water;
  Object3D* hull;
  Object3D* sail;
};

BoatScene SetUpBoatScene(int32_t t) {
  FillSinTable();
  FillWaveTables();
  BoatScene scene{BuildObject3D(DomeMesh, 0, -50, 0), BuildObject3D(HullMesh, 0, 0, -500),
                  BuildObject3D(SailMesh, 0, 0, -500)};
  CentreObject3D(scene.water);
  ScaleObject3D(scene.water, 3.4f, 2.4f, 3.4f);
  FlattenWater(scene.water);
  ScaleObject3D(scene.hull, 0.2f, 0.2f, 0.2f);
  ScaleObject3D(scene.sail, 0.2f, 0.2f, 0.2f);
  PlaceBoatPart(scene.hull);
  PlaceBoatPart(scene.sail);
  int32_t roll = BoatRoll(t);
  for (Object3D* part : {scene.hull, scene.sail}) {
    part->posX = 2 * t - 700;
    part->posY = -45;
    part->posZ = t - 500;
    RotateObject3D(part, 0, 0, roll);
    ProjectObject3D(part);
  }
  WaveObject3D(scene.water, t);
  RotateObject3D(scene.water, 0, 0, 0);
  ProjectObject3D(scene.water);
  return scene;
}

void FreeBoatScene(BoatScene& scene) {
  FreeObject3D(scene.water);
  FreeObject3D(scene.hull);
  FreeObject3D(scene.sail);
}

// Only the filling: the objects stay as projected once.
void BM_FillBoatOnWaterFrame(benchmark::State& state) {
  Frame frame;
  std::vector<uint8_t> water = PatternTexture(), hull = PatternTexture(), sail = PatternTexture();
  BoatScene scene = SetUpBoatScene(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    DrawObjectDepthCued(scene.water, water.data());
    DrawObjectDepthCued(scene.hull, hull.data());
    DrawObjectDepthCued(scene.sail, sail.data());
    benchmark::ClobberMemory();
    NextFrame(frame);
  }
  state.counters["faces"] = scene.water->faceCount + scene.hull->faceCount + scene.sail->faceCount;
  FreeBoatScene(scene);
}
BENCHMARK(BM_FillBoatOnWaterFrame)->Arg(0)->Arg(240)->Unit(benchmark::kMicrosecond);

// The same frame with the rows shared among 1, 2, 4 and 8 fill threads; wall
// time, since the workers do the drawing.
void BM_FillBoatOnWaterFrameBanded(benchmark::State& state) {
  StartBandThreads(static_cast<int>(state.range(1)));
  BM_FillBoatOnWaterFrame(state);
  state.counters["threads"] = BandThreads();
  StopBandThreads();
}
BENCHMARK(BM_FillBoatOnWaterFrameBanded)
    ->ArgsProduct({{0, 240}, {1, 2, 4, 8}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// The scene's one pass of a frame: the clear, then the water, the hull and
// the sail with their textures.
FrameFill BoatFrameFill(const BoatScene& scene, const std::vector<uint8_t>& water,
                        const std::vector<uint8_t>& hull, const std::vector<uint8_t>& sail) {
  FrameFill fill;
  fill.background = ClearFrameRows;
  fill.objects[0] = scene.water, fill.textures[0] = water.data();
  fill.objects[1] = scene.hull, fill.textures[1] = hull.data();
  fill.objects[2] = scene.sail, fill.textures[2] = sail.data();
  fill.count = 3;
  return fill;
}

// The whole frame as the scene draws it: the clear, the water, the hull and
// the sail in one pass of bands, the faces binned once, on 1 to 8 threads.
void BM_BoatOnWaterFramePass(benchmark::State& state) {
  StartBandThreads(static_cast<int>(state.range(1)));
  Frame frame;
  std::vector<uint8_t> water = PatternTexture(), hull = PatternTexture(), sail = PatternTexture();
  BoatScene scene = SetUpBoatScene(static_cast<int32_t>(state.range(0)));
  const FrameFill fill = BoatFrameFill(scene, water, hull, sail);
  for (auto _ : state) {
    DrawFrameDepthCued(fill);
    benchmark::ClobberMemory();
    NextFrame(frame);
  }
  state.counters["threads"] = BandThreads();
  FreeBoatScene(scene);
  StopBandThreads();
}
BENCHMARK(BM_BoatOnWaterFramePass)
    ->ArgsProduct({{0, 240}, {1, 2, 4, 8}})
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// Frames as the scene makes them, one after another: the serial work between
// two passes (the water waved, every object rotated and projected, the
// frame copied out as a present does) and then the frame's one pass. Real
// time is the frame rate; the process's CPU time, every thread's, says what
// the fill threads burn for it, spinning included.
void BM_BoatOnWaterFrames(benchmark::State& state) {
  StartBandThreads(static_cast<int>(state.range(0)));
  Frame frame;
  std::vector<uint8_t> water = PatternTexture(), hull = PatternTexture(), sail = PatternTexture();
  std::vector<uint8_t> screen(640 * 300);
  BoatScene scene = SetUpBoatScene(240);
  const FrameFill fill = BoatFrameFill(scene, water, hull, sail);
  int32_t t = 240;
  for (auto _ : state) {
    WaveObject3D(scene.water, t++ % 550);
    RotateObject3D(scene.water, 0, 0, 0);
    ProjectObject3D(scene.water);
    for (Object3D* part : {scene.hull, scene.sail}) {
      RotateObject3D(part, 0, 0, BoatRoll(t));
      ProjectObject3D(part);
    }
    DrawFrameDepthCued(fill);
    std::memcpy(screen.data(), frame.back.data(), screen.size());
    benchmark::ClobberMemory();
    NextFrame(frame);
  }
  state.counters["threads"] = BandThreads();
  FreeBoatScene(scene);
  StopBandThreads();
}
BENCHMARK(BM_BoatOnWaterFrames)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMicrosecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime();

// Only the hull and the sail over a copied background, as the boat-and-bubbles
// frames draw them: the boat covers a few dozen rows, which the bands are cut
// to share.
void BM_SmallBoatOverBackgroundPass(benchmark::State& state) {
  StartBandThreads(static_cast<int>(state.range(0)));
  Frame frame;
  std::vector<uint8_t> background(640 * 300, 7);
  std::vector<uint8_t> hull = PatternTexture(), sail = PatternTexture();
  BoatScene scene = SetUpBoatScene(240);
  FrameFill fill;
  fill.background = CopyFrameRows;
  fill.backgroundData = background.data();
  fill.objects[0] = scene.hull, fill.textures[0] = hull.data();
  fill.objects[1] = scene.sail, fill.textures[1] = sail.data();
  fill.count = 2;
  for (auto _ : state) {
    DrawFrameTextured(fill);
    benchmark::ClobberMemory();
    NextFrame(frame);
  }
  state.counters["threads"] = BandThreads();
  FreeBoatScene(scene);
  StopBandThreads();
}
BENCHMARK(BM_SmallBoatOverBackgroundPass)
    ->Arg(1)
    ->Arg(2)
    ->Arg(4)
    ->Arg(8)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

// Full-width rows with a texture walk across them; ZBase rises after every
// pass over the frame so the depth-tested writers write every pixel.
template <typename Row>
void RunRows(benchmark::State& state, Row row) {
  Frame frame;
  std::vector<uint8_t> texture = PatternTexture();
  int32_t r = 0;
  for (auto _ : state) {
    row(texture.data(), r);
    if (++r > 280) {
      r = 0;
      NextFrame(frame);
    }
  }
  benchmark::DoNotOptimize(frame.back.data());
  state.SetItemsProcessed(state.iterations() * 640);
  state.SetLabel("items = pixels");
}

void BM_SpanTextured(benchmark::State& state) {
  RunRows(state, [](const uint8_t* texture, int32_t r) {
    FillSpanTextured(texture, 0, 639, r, 100, 600, 3, 250, r % 200, 255 - r % 200);
  });
}
BENCHMARK(BM_SpanTextured);

void BM_SpanDepthCued(benchmark::State& state) {
  RunRows(state, [](const uint8_t* texture, int32_t r) {
    FillSpanDepthCued(texture, 0, 639, r, 100, 600, 3, 250, r % 200, 255 - r % 200);
  });
}
BENCHMARK(BM_SpanDepthCued);

void BM_SpanNoDepth(benchmark::State& state) {
  RunRows(state, [](const uint8_t* texture, int32_t r) {
    FillSpanNoDepth(texture, 0, 639, r, 3, 250, r % 200, 255 - r % 200);
  });
}
BENCHMARK(BM_SpanNoDepth);

void DrawNothing(const void*, int32_t, int32_t) {}

// What sharing out one pass costs when its bands have nothing to draw.
void BM_BandedPassOverhead(benchmark::State& state) {
  StartBandThreads(static_cast<int>(state.range(0)));
  for (auto _ : state) DrawInBands(281, DrawNothing, nullptr);
  StopBandThreads();
}
BENCHMARK(BM_BandedPassOverhead)->Arg(2)->Arg(4)->Arg(8)->UseRealTime();

}  // namespace
