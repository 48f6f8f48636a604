// The PCX decoder below LoadPcx: the same steps on an open stream or on a
// path of the file system, for the tools and the fuzz harness.
#pragma once
#include <cstdint>
#include <cstdio>

// Everything of LoadPcx between opening and closing the file: the header
// check, the palette, the two allocations and the run-length decoding of the
// rows. `name` is what the messages call the file. Leaves the stream open.
void DecodePcxStream(FILE* file, const char* name, uint8_t** pixels, uint8_t** palette,
                     int32_t size);

// The last step's failure, once the stream is closed: F013, exit code 1.
[[noreturn]] void FailPcxClose(const char* name);

// LoadPcx on a file-system path taken as given (a tool's argument), with the
// same messages and exit codes; the messages name `path`.
void LoadPcxPath(uint8_t** pixels, const char* path, uint8_t** palette, int32_t size);
