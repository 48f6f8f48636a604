// Frame buffers, textures and small face builders for the filler tests.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

#include "engine3d/object3d.h"
#include "raster/frame_buffers.h"
#include "raster/triangles.h"

inline constexpr uint8_t kUntouched = 0xEE;  // BackBuffer before drawing; no texel has it
inline constexpr int kRows = 300;

// A texel that tells u from v, never kUntouched, and at least 22 so that
// the depth cue at the nearest depth does not clamp it.
inline uint8_t TestTexel(int u, int v) { return static_cast<uint8_t>(22 + (u * 5 + v * 11) % 200); }

inline std::vector<uint8_t> MakeTestTexture() {
  std::vector<uint8_t> texture(65536);
  for (int v = 0; v < 256; ++v) {
    for (int u = 0; u < 256; ++u) texture[v * 256 + u] = TestTexel(u, v);
  }
  return texture;
}

struct Corner {
  int32_t x, y, z, u, v;  // screenX, screenY, viewZ, texU, texV
};

inline Vertex3D MakeVertex(const Corner& c) {
  Vertex3D vertex{};
  vertex.screenX = c.x;
  vertex.screenY = c.y;
  vertex.viewZ = c.z;
  vertex.texU = c.u;
  vertex.texV = c.v;
  return vertex;
}

// Three vertices and the face that refers to them.
struct TestFace {
  Vertex3D vertices[3];
  Face3D face;
  TestFace(const Corner& a, const Corner& b, const Corner& c)
      : vertices{MakeVertex(a), MakeVertex(b), MakeVertex(c)},
        face{&vertices[0], &vertices[1], &vertices[2]} {}
  TestFace(const TestFace&) = delete;
  TestFace& operator=(const TestFace&) = delete;
};

// A corner whose texture coordinates are its screen position, so that every
// pixel of an exactly stepped face shows TestTexel(column, row).
inline Corner At(int32_t x, int32_t y, int32_t z = 256) { return {x, y, z, x, y}; }

using FillTriangleFn = void (*)(const uint8_t*, const Face3D*);

struct Filler {
  const char* name;
  FillTriangleFn fill;
  bool depthTested;
  bool depthCued;
};

inline const Filler kFillers[] = {
    {"DepthCued", FillTriangleDepthCued, true, true},
    {"Textured", FillTriangleTextured, true, false},
    {"NoDepth", FillTriangleNoDepth, false, false},
};

// The byte a filler writes for a texel at the nearest depth a face can have
// (viewZ 256): the depth cue lowers it by 22 there.
inline uint8_t NearestColour(const Filler& filler, uint8_t texel) {
  return filler.depthCued ? static_cast<uint8_t>(texel - 22) : texel;
}

// Owns the frame buffers for one test and points the shared globals at them.
class RasterTest : public ::testing::Test {
 protected:
  std::vector<uint8_t> back = std::vector<uint8_t>(640 * kRows, kUntouched);
  std::vector<int32_t> depth = std::vector<int32_t>(640 * kRows, 0);
  std::vector<uint8_t> texture = MakeTestTexture();

  void SetUp() override {
    BackBuffer = back.data();
    ZBuf = depth.data();
    ZBase = 0;
  }
  // Back to an untouched frame for the next case of a table.
  void Clear() {
    back.assign(back.size(), kUntouched);
    depth.assign(depth.size(), 0);
    ZBase = 0;
  }
  void TearDown() override {
    BackBuffer = nullptr;
    ZBuf = nullptr;
  }

  uint8_t Pixel(int x, int y) const { return back[y * 640 + x]; }
  int32_t Depth(int x, int y) const { return depth[y * 640 + x]; }
  bool Untouched() const {
    for (uint8_t p : back) {
      if (p != kUntouched) return false;
    }
    return true;
  }
  void Fill(const Filler& filler, const Corner& a, const Corner& b, const Corner& c) {
    TestFace face(a, b, c);
    filler.fill(texture.data(), &face.face);
  }
};

// First and last written column of a row, or {-1, -1} for an untouched row.
struct RowExtent {
  int first, last;
  bool operator==(const RowExtent&) const = default;
};

inline RowExtent ExtentOfRow(const std::vector<uint8_t>& back, int y) {
  RowExtent extent{-1, -1};
  for (int x = 0; x < 640; ++x) {
    if (back[y * 640 + x] == kUntouched) continue;
    if (extent.first < 0) extent.first = x;
    extent.last = x;
  }
  return extent;
}

inline void PrintTo(const RowExtent& e, std::ostream* os) {
  *os << "[" << e.first << ", " << e.last << "]";
}
