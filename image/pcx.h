// The PCX decoder: the one reader of picture files. It accepts ZSoft PCX
// version 5, one plane of 8 bits per pixel, run-length encoded, with the
// 256-colour palette in the last 769 bytes. Any other file ends the program
// with a numbered message (exit code 1, 2 or 4).
#pragma once
#include <cstdint>

// Decodes the picture `name` (a program-style name such as "PICS\begin.pcx",
// resolved by ResolveFileName) into a new buffer of `size` bytes, row r at
// r x BytesPerLine, and its palette into a new 769-byte buffer (768 bytes of
// 8-bit red, green, blue as stored). The caller owns both and frees them with
// std::free. Never returns on a failure.
void LoadPcx(uint8_t** pixels, const char* name, uint8_t** palette, int32_t size);

// LoadPcx for a caller that wants the pixels back: the palette is handed to
// `*palette` when `palette` is given (the caller frees it), else dropped.
uint8_t* LoadPicture(const char* name, int32_t size, uint8_t** palette);
