/*
 * Holds the hull and sail tables in one shared coordinate frame; centring each separately would
 * shift them by different amounts and lose their relative position.
 */
#include "engine3d/meshes.h"

namespace {
const int32_t kHullTable[] = {3, 1, 1256, -381, 269, 1300, -400, 269, 1256, -400, 300, 0, 1, 2};
const float kHullUv[] = {0.002827f, 0.524123f, 0.5f, 0.5f, 0.5f, 0.6f};
const int32_t kSailTable[] = {3, 1, 1273, -1014, 398, 1300, -1014, 398, 1273, -1014, 420, 0, 1, 2};
const float kSailUv[] = {0.520434f, 0.463049f, 0.5f, 0.5f, 0.5f, 0.6f};
}  // namespace

const Mesh HullMesh = {kHullTable, kHullUv};
const Mesh SailMesh = {kSailTable, kSailUv};
