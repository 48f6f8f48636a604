#include "engine3d/transform.h"

#include <climits>
#include <cmath>

#include "engine3d/real.h"

float SinTable[kSinTableSize];
float WaveTable256[kWaveTableSize];
float WaveTable64[kWaveTableSize];

namespace {

void FillTable(float* table, int count, double step) {
  for (int i = 0; i < count; ++i) table[i] = static_cast<float>(std::sin(i * kTurn * step));
}

// Coordinate sums saturate at the 32-bit range instead of overflowing, so a
// vertex pushed beyond it stays on its side of the eye.
int32_t AddClamped(int32_t a, int32_t b) { return ClampToInt32(int64_t{a} + b); }

// Wave indices for bases outside the water disc's range would leave the
// tables; they are held at the tables' ends.
int32_t WaveIndex(int64_t index) {
  if (index < 0) return 0;
  if (index >= kWaveTableSize) return kWaveTableSize - 1;
  return static_cast<int32_t>(index);
}

// Screen offset of one coordinate: (c << 8) / d. Sums too large for the
// 32-bit shift, from vertices far out or just in front of the eye, take the
// same division in 64 bits instead of overflowing.
int32_t ProjectAxis(int32_t position, int32_t view, int64_t d) {
  const int64_t sum = int64_t{position} + view;
  if (sum >= -(1 << 23) && sum < (1 << 23) && d > INT32_MIN && d <= INT32_MAX)
    return static_cast<int32_t>(sum * 256) / static_cast<int32_t>(d);
  return ClampToInt32(sum * 256 / d);
}

}  // namespace

void FillSinTable() { FillTable(SinTable, kSinTableSize, 0.0009765625); }

void FillWaveTables() {
  FillTable(WaveTable256, kWaveTableSize, 0.00390625);
  FillTable(WaveTable64, kWaveTableSize, 0.015625);
}

void RotateObject3D(Object3D* object, int32_t ax, int32_t ay, int32_t az) {
  const double sinX = SinTable[ax], cosX = SinTable[ax + 256];
  const double sinY = SinTable[ay], cosY = SinTable[ay + 256];
  const double sinZ = SinTable[az], cosZ = SinTable[az + 256];
  for (int32_t i = 0; i < object->vertexCount; ++i) {
    Vertex3D& v = object->vertices[i];
    const double x = v.modelX, y = v.modelY, z = v.modelZ;
    const double y1 = TruncToInt32(y * cosX - z * sinX);
    const double z1 = TruncToInt32(y * sinX + z * cosX);
    const double x2 = TruncToInt32(x * cosY + z1 * sinY);
    v.viewZ = TruncToInt32(z1 * cosY - x * sinY);
    v.viewX = TruncToInt32(x2 * cosZ - y1 * sinZ);
    v.viewY = TruncToInt32(x2 * sinZ + y1 * cosZ);
  }
}

void ProjectObject3D(Object3D* object) {
  for (int32_t i = 0; i < object->vertexCount; ++i) {
    Vertex3D& v = object->vertices[i];
    v.viewZ = AddClamped(v.viewZ, object->posZ);
    int64_t d = 256 - int64_t{v.viewZ};
    // A vertex exactly on the eye's plane has no projection; it is taken as
    // one unit in front of the eye, far outside the frame.
    if (d == 0) d = 1;
    v.screenX = ClampToInt32(int64_t{ProjectAxis(object->posX, v.viewX, d)} + 320);
    v.screenY = ClampToInt32(150 - int64_t{ProjectAxis(object->posY, v.viewY, d)});
  }
}

void OffsetObject3D(Object3D* object, int32_t dx, int32_t dy, int32_t dz) {
  for (int32_t i = 0; i < object->vertexCount; ++i) {
    Vertex3D& v = object->vertices[i];
    v.modelX = AddClamped(v.modelX, dx);
    v.modelY = AddClamped(v.modelY, dy);
    v.modelZ = AddClamped(v.modelZ, dz);
    v.viewX = AddClamped(v.viewX, dx);
    v.viewY = AddClamped(v.viewY, dy);
    v.viewZ = AddClamped(v.viewZ, dz);
  }
}

void SaveBaseObject3D(Object3D* object) {
  for (int32_t i = 0; i < object->vertexCount; ++i) {
    Vertex3D& v = object->vertices[i];
    v.baseX = v.viewX;
    v.baseY = v.viewY;
    v.baseZ = v.viewZ;
  }
}

void BakeObject3D(Object3D* object) {
  for (int32_t i = 0; i < object->vertexCount; ++i) {
    Vertex3D& v = object->vertices[i];
    v.modelX = v.viewX;
    v.modelY = v.viewY;
    v.modelZ = v.viewZ;
  }
}

void WaveObject3D(Object3D* object, int32_t t) {
  const int64_t phase = t & 1023;
  const double longAmplitude = 7.0f, shortAmplitude = 7.0f, acrossAmplitude = 2.0f;
  for (int32_t i = 0; i < object->vertexCount; ++i) {
    Vertex3D& v = object->vertices[i];
    const double along = WaveTable256[WaveIndex(550 - int64_t{v.baseZ} + phase)];
    const double alongShort = WaveTable64[WaveIndex(500 - int64_t{v.baseZ} + phase)];
    const double across = WaveTable64[WaveIndex(350 + int64_t{v.baseX} + phase)];
    v.modelX = v.baseX;
    v.modelY = TruncToInt32(v.baseY + longAmplitude * along + shortAmplitude * alongShort +
                            acrossAmplitude * across);
    v.modelZ = v.baseZ;
  }
}
