/*
 * Pairs an integer mesh table with its texture coordinates for BuildObject3D to unpack.
 */
#include "engine3d/meshes.h"

namespace {
const int32_t kDomeTable[] = {3, 1, 0, 0, 100, 18, 0, 98, 0, 19, 98, 0, 1, 2};
const float kDomeUv[] = {0.509f, 0.4997f, 0.59f, 0.4997f, 0.509f, 0.59f};
}  // namespace

const Mesh DomeMesh = {kDomeTable, kDomeUv};
