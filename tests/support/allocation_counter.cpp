/*
 * Counts heap allocations by taking the place of the allocating functions at link time. With the
 * linker's wrap option a call to malloc lands in __wrap_malloc, which counts it and hands it on to
 * __real_malloc; the others work alike. A call is counted while counting is on and no pause is
 * open. The state is atomic because several threads may allocate at once.
 */
#include "tests/support/allocation_counter.h"

#include <atomic>
#include <cstddef>

extern "C" {
void* __real_malloc(size_t size);
void* __real_calloc(size_t count, size_t size);
void* __real_realloc(void* block, size_t size);
// _Znwm and _Znam are the mangled names of operator new and operator new[] where size_t is
// unsigned long.
void* __real__Znwm(size_t size);
void* __real__Znam(size_t size);
}

namespace {

std::atomic<bool> counting{false};
// A depth instead of a flag: after two pauses and one resume it is 1, and calls are still left
// out.
std::atomic<int> pauses{0};
std::atomic<int64_t> allocations{0};

void Count() {
  if (counting.load(std::memory_order_relaxed) && pauses.load(std::memory_order_relaxed) == 0)
    allocations.fetch_add(1);
}

}  // namespace

extern "C" {
void* __wrap_malloc(size_t size) {
  Count();
  return __real_malloc(size);
}
void* __wrap_calloc(size_t count, size_t size) {
  Count();
  return __real_calloc(count, size);
}
void* __wrap_realloc(void* block, size_t size) {
  Count();
  return __real_realloc(block, size);
}
void* __wrap__Znwm(size_t size) {
  Count();
  return __real__Znwm(size);
}
void* __wrap__Znam(size_t size) {
  Count();
  return __real__Znam(size);
}
}

void StartCountingAllocations() {
  allocations = 0;
  counting = true;
}

int64_t StopCountingAllocations() {
  counting = false;
  return allocations;
}

void PauseAllocationCounting() { pauses.fetch_add(1); }

void ResumeAllocationCounting() { pauses.fetch_sub(1); }

int64_t AllocationsDuring(const std::function<void()>& body) {
  StartCountingAllocations();
  body();
  return StopCountingAllocations();
}
