#include "engine3d/object3d.h"

#include <cstdlib>

namespace {
void AbortOnAllocFailure() { std::abort(); }
}  // namespace

void (*Object3DAllocFailure)() = AbortOnAllocFailure;
