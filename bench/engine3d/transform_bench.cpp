// The per-frame vertex work of the boat scenes: rotating and projecting the
// 270-vertex hull, apart and together, and the water's wave pass.
#include <benchmark/benchmark.h>

#include "engine3d/meshes.h"
#include "engine3d/transform.h"

namespace {

Object3D* PlacedHull() {
  FillSinTable();
  Object3D* hull = BuildObject3D(HullMesh, -220, -45, -260);
  ScaleObject3D(hull, 0.2f, 0.2f, 0.2f);
  RotateObject3D(hull, 768, 0, 0);
  BakeObject3D(hull);
  return hull;
}

void BM_RotateHull(benchmark::State& state) {
  Object3D* hull = PlacedHull();
  int32_t roll = 5;
  for (auto _ : state) {
    RotateObject3D(hull, 0, 0, roll);
    benchmark::DoNotOptimize(hull->vertices[0].viewX);
    roll = roll == 35 ? 5 : roll + 1;
  }
  state.SetItemsProcessed(state.iterations() * hull->vertexCount);
  FreeObject3D(hull);
}
BENCHMARK(BM_RotateHull);

void BM_ProjectHull(benchmark::State& state) {
  Object3D* hull = PlacedHull();
  RotateObject3D(hull, 0, 0, 20);
  // Projection adds posZ to viewZ in place; with the depth already added
  // and posZ 0, every pass sees the same vertices.
  ProjectObject3D(hull);
  hull->posZ = 0;
  for (auto _ : state) {
    ProjectObject3D(hull);
    benchmark::DoNotOptimize(hull->vertices[0].screenX);
  }
  state.SetItemsProcessed(state.iterations() * hull->vertexCount);
  FreeObject3D(hull);
}
BENCHMARK(BM_ProjectHull);

void BM_RotateAndProjectHull(benchmark::State& state) {
  Object3D* hull = PlacedHull();
  int32_t roll = 5;
  for (auto _ : state) {
    RotateObject3D(hull, 0, 0, roll);
    ProjectObject3D(hull);
    benchmark::DoNotOptimize(hull->vertices[0].screenY);
    roll = roll == 35 ? 5 : roll + 1;
  }
  state.SetItemsProcessed(state.iterations() * hull->vertexCount);
  FreeObject3D(hull);
}
BENCHMARK(BM_RotateAndProjectHull);

void BM_WaveWater(benchmark::State& state) {
  FillSinTable();
  FillWaveTables();
  Object3D* water = BuildObject3D(DomeMesh, 0, -50, 0);
  CentreObject3D(water);
  ScaleObject3D(water, 3.4f, 2.4f, 3.4f);
  for (int32_t i = 0; i < water->vertexCount; ++i) water->vertices[i].modelZ = 0;
  RotateObject3D(water, 256, 512, 0);
  SaveBaseObject3D(water);
  BakeObject3D(water);
  int32_t t = 0;
  for (auto _ : state) {
    WaveObject3D(water, t++);
    benchmark::DoNotOptimize(water->vertices[0].modelY);
  }
  state.SetItemsProcessed(state.iterations() * water->vertexCount);
  FreeObject3D(water);
}
BENCHMARK(BM_WaveWater);

}  // namespace
