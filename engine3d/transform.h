// Rotation, perspective projection and the one-time placement operations of
// an Object3D, with the sine tables they read.
#pragma once
#include <cstdint>

#include "engine3d/object3d.h"

constexpr int kSinTableSize = 1280;
constexpr int kWaveTableSize = 2680;

// sin of i/1024 of a turn; SinTable[a + 256] is the cosine of angle a.
extern float SinTable[kSinTableSize];
// sin with a period of 256 and of 64 entries, read by WaveObject3D.
extern float WaveTable256[kWaveTableSize];
extern float WaveTable64[kWaveTableSize];

void FillSinTable();
// Fills WaveTable256 and WaveTable64.
void FillWaveTables();

// View coordinates := model coordinates turned about x by ax, then about y by
// ay, then about z by az; angles in 1/1024 turn, each in 0..1023.
void RotateObject3D(Object3D* object, int32_t ax, int32_t ay, int32_t az);
// Adds posZ to every viewZ and writes the screen coordinates.
void ProjectObject3D(Object3D* object);
// Adds (dx, dy, dz) to the model and to the view coordinates.
void OffsetObject3D(Object3D* object, int32_t dx, int32_t dy, int32_t dz);
// Base coordinates := view coordinates.
void SaveBaseObject3D(Object3D* object);
// Model coordinates := view coordinates.
void BakeObject3D(Object3D* object);
// Model coordinates := base coordinates with y displaced by the water waves
// at time t (t >= 0).
void WaveObject3D(Object3D* object, int32_t t);
