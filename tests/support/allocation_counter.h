// Counting the program's allocations. A binary that links
// demo_test_stage has malloc, calloc, realloc and both operator new forms
// wrapped by the linker, so every call from the statically linked program
// code (and from templates instantiated in it) passes through the counter.
#pragma once
#include <cstdint>
#include <functional>

// Zeroes the count and counts from now on.
void StartCountingAllocations();
// Stops counting: the allocations since the start, pauses left out.
int64_t StopCountingAllocations();
// Leaves out what runs between a pause and its resume, for test code called
// from inside the program (a refresh's capture). Pauses nest.
void PauseAllocationCounting();
void ResumeAllocationCounting();

// Allocations made by the program while `body` runs.
int64_t AllocationsDuring(const std::function<void()>& body);
