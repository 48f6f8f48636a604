// The show's buffers and tables are had at once or the show ends: there is
// no way on without them.
#pragma once
#include <cstddef>

// std::malloc(bytes), freed by the caller with std::free. When the memory
// cannot be had, or a test named `injected` in the failure injection, writes
// "Ditt minne suger!" to standard output and ends the program with code 1.
void* AllocateOrQuit(size_t bytes, const char* injected);
