// Objects drawn in bands of rows by several threads: the frame and the depth
// buffer must come out exactly as one walk over all rows leaves them, for
// overlapping faces of every shape, faces cut by the top and bottom clips,
// faces taller than a band and vertices projected far outside the frame.
#include <chrono>
#include <cstdint>
#include <mutex>
#include <random>
#include <set>
#include <thread>
#include <vector>

#include "raster/frame_fill.h"
#include "raster/row_bands.h"
#include "tests/raster/raster_fixture.h"

namespace {

// Faces scattered over and around the frame, many overlapping, their depths
// spread so that the depth test keeps some and drops others.
struct ScatteredObject {
  std::vector<Vertex3D> vertices;
  std::vector<Face3D> faces;
  Object3D object{};

  explicit ScatteredObject(int faceCount) {
    std::mt19937 random(20250704);
    auto between = [&random](int32_t low, int32_t high) {
      return std::uniform_int_distribution<int32_t>(low, high)(random);
    };
    vertices.reserve(3 * static_cast<size_t>(faceCount) + 9);
    for (int i = 0; i < faceCount; ++i) {
      const int32_t x = between(-100, 740), y = between(-120, 400);
      const int32_t size = i % 7 == 0 ? 400 : 60;  // some faces taller than any band
      for (int k = 0; k < 3; ++k) {
        vertices.push_back(MakeVertex({x + between(-size, size), y + between(-size, size),
                                       between(-400, 256), between(0, 255), between(0, 255)}));
      }
    }
    // Far outside the frame on both sides, across every row.
    vertices.push_back(MakeVertex({-2000000000, -2000000000, -300, 0, 0}));
    vertices.push_back(MakeVertex({2000000000, 150, 100, 255, 128}));
    vertices.push_back(MakeVertex({300, 2000000000, 0, 30, 255}));
    // Flat top and flat bottom faces.
    vertices.push_back(MakeVertex({10, 37, 0, 0, 0}));
    vertices.push_back(MakeVertex({600, 37, -100, 255, 10}));
    vertices.push_back(MakeVertex({200, 250, 50, 100, 255}));
    vertices.push_back(MakeVertex({300, -50, 0, 128, 0}));
    vertices.push_back(MakeVertex({20, 200, -200, 0, 255}));
    vertices.push_back(MakeVertex({630, 200, 200, 255, 255}));
    for (size_t i = 0; i < vertices.size(); i += 3)
      faces.push_back({&vertices[i], &vertices[i + 1], &vertices[i + 2]});
    object = {static_cast<int32_t>(vertices.size()),
              static_cast<int32_t>(faces.size()),
              0,
              0,
              0,
              faces.data(),
              vertices.data()};
  }
};

using DrawObjectFn = void (*)(const Object3D*, const uint8_t*);

const DrawObjectFn kDraws[] = {DrawObjectDepthCued, DrawObjectTextured, DrawObjectNoDepth};

class BandsTest : public RasterTest {
 protected:
  void TearDown() override {
    StopBandThreads();
    RasterTest::TearDown();
  }
  // Two frames, the second over what the first left, as a scene draws them.
  void DrawTwoFrames(DrawObjectFn draw, const Object3D& object) {
    Clear();
    draw(&object, texture.data());
    ZBase += 4096;
    draw(&object, texture.data());
  }
};

TEST_F(BandsTest, AnyThreadCountDrawsWhatOneWalkDraws) {
  ScatteredObject scattered(400);
  for (size_t d = 0; d < std::size(kDraws); ++d) {
    SCOPED_TRACE(kFillers[d].name);
    StartBandThreads(1);
    DrawTwoFrames(kDraws[d], scattered.object);
    const std::vector<uint8_t> serialBack = back;
    const std::vector<int32_t> serialDepth = depth;
    ASSERT_FALSE(Untouched());
    for (int threads : {2, 3, 8}) {
      SCOPED_TRACE(threads);
      StartBandThreads(threads);
      ASSERT_EQ(threads, BandThreads());
      DrawTwoFrames(kDraws[d], scattered.object);
      EXPECT_TRUE(back == serialBack);
      EXPECT_TRUE(depth == serialDepth);
    }
  }
}

// A small object a few dozen rows high, as the boats are: the bands are cut
// around it, so most of them hold only a part of its rows.
struct SmallObject : ScatteredObject {
  SmallObject() : ScatteredObject(60) {
    for (Vertex3D& v : vertices) {
      v.screenX = 250 + (v.screenX & 127);
      v.screenY = 120 + (v.screenY & 31);
    }
  }
};

using DrawFrameFn = void (*)(const FrameFill&);

const DrawFrameFn kFrameDraws[] = {DrawFrameDepthCued, DrawFrameTextured, DrawFrameNoDepth};

// The frame pass with each background against the background on its own,
// then each object's own pass, one thread: the same frame and depths, for
// any number of threads.
TEST_F(BandsTest, AFramePassDrawsWhatTheBackgroundAndEachObjectDraw) {
  ScatteredObject scattered(300);
  SmallObject small;
  std::vector<uint8_t> picture(640 * 300);
  for (size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<uint8_t>(i * 13 % 251);
  struct Background {
    const char* name;
    BandPass pass;
    const void* data;
  };
  const Background backgrounds[] = {
      {"none", nullptr, nullptr},
      {"clear", ClearFrameRows, nullptr},
      {"copy", CopyFrameRows, picture.data()},
  };
  for (size_t d = 0; d < std::size(kDraws); ++d) {
    SCOPED_TRACE(kFillers[d].name);
    for (const Background& background : backgrounds) {
      SCOPED_TRACE(background.name);
      FrameFill fill;
      fill.background = background.pass;
      fill.backgroundData = background.data;
      fill.objects[0] = &scattered.object, fill.textures[0] = texture.data();
      fill.objects[1] = &small.object, fill.textures[1] = texture.data();
      fill.count = 2;
      StartBandThreads(1);
      Clear();
      if (background.pass) background.pass(background.data, 0, 299);
      kDraws[d](&scattered.object, texture.data());
      kDraws[d](&small.object, texture.data());
      const std::vector<uint8_t> serialBack = back;
      const std::vector<int32_t> serialDepth = depth;
      for (int threads : {1, 2, 3, 8}) {
        SCOPED_TRACE(threads);
        StartBandThreads(threads);
        Clear();
        kFrameDraws[d](fill);
        EXPECT_TRUE(back == serialBack);
        EXPECT_TRUE(depth == serialDepth);
      }
    }
  }
}

// Rows a pass draws, counted per row: each exactly once, none outside.
void CountRows(const void* pass, int32_t first, int32_t last) {
  auto* counts = static_cast<std::vector<int>*>(const_cast<void*>(pass));
  for (int32_t row = first; row <= last; ++row) ++(*counts)[row];
}

TEST(RowBands, EveryRowIsDrawnOncePerPass) {
  for (int threads : {1, 2, 5, 8}) {
    StartBandThreads(threads);
    for (int32_t rows : {1, 7, 281, 300}) {
      std::vector<int> counts(static_cast<size_t>(rows), 0);
      for (int pass = 0; pass < 50; ++pass) DrawInBands(rows, CountRows, &counts);
      EXPECT_EQ(counts, std::vector<int>(static_cast<size_t>(rows), 50))
          << threads << " threads, " << rows << " rows";
    }
  }
  StopBandThreads();
  EXPECT_EQ(1, BandThreads());
}

// Threads that drew a band, with each band slow enough that a worker woken
// from its sleep still finds bands left to take.
struct DrawingThreads {
  std::mutex lock;
  std::set<std::thread::id> ids;
};

void DrawSlowly(const void* pass, int32_t, int32_t) {
  auto* drawing = static_cast<DrawingThreads*>(const_cast<void*>(pass));
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  const std::lock_guard<std::mutex> held(drawing->lock);
  drawing->ids.insert(std::this_thread::get_id());
}

// Most workers sleep between passes. They must still be woken for every
// pass: by the first worker that sees it while passes come back to back, by
// the caller once a pause between passes has put every worker to sleep.
TEST(RowBands, SleepingWorkersAreWokenForEveryPass) {
  for (const int pauseMs : {0, 5}) {
    StartBandThreads(8);
    // On a loaded machine a woken worker may find every band taken before
    // it gets a core, so the passes go on until each has drawn (or never).
    DrawingThreads drawing;
    for (int pass = 0; pass < 200 && drawing.ids.size() < 8; ++pass) {
      std::this_thread::sleep_for(std::chrono::milliseconds(pauseMs));
      DrawInBands(300, DrawSlowly, &drawing);
    }
    EXPECT_EQ(8u, drawing.ids.size()) << pauseMs << " ms between passes";
    StopBandThreads();
  }
}

// A light pass leaves the sleeping workers asleep, and its bands still all
// get drawn, by the caller and the workers that look for passes. Which
// threads draw depends on the machine's load (a worker that starts late, or
// is still settling into its sleep, may take a band), so what is held is
// that no pass wakes them.
TEST(RowBands, ALightPassIsDrawnWithoutTheSleepingWorkers) {
  StartBandThreads(8);
  std::vector<int32_t> starts;
  for (int32_t b = 0; b <= BandCount(); ++b) starts.push_back(300 * b / BandCount());
  DrawingThreads drawing;
  for (int pass = 0; pass < 4; ++pass) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    DrawInBandsAt(starts.data(), DrawSlowly, &drawing, true);
  }
  EXPECT_EQ(SleeperWakeCalls(), 0);
  EXPECT_LT(LightPassThreads(), 8);
  std::vector<int> counts(300, 0);
  DrawInBandsAt(starts.data(), CountRows, &counts, true);
  EXPECT_EQ(counts, std::vector<int>(300, 1));
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  DrawInBands(300, DrawSlowly, &drawing);
  EXPECT_GE(SleeperWakeCalls(), 1) << "a full pass after a pause wakes them";
  StopBandThreads();
}

}  // namespace
