// Deterministic noise for clouds, waves and grain. Every function is a pure
// function of its arguments, so the pictures come out the same on every run.
#pragma once
#include <cstdint>

namespace artgen {

uint32_t Hash(uint32_t a, uint32_t b, uint32_t seed);
float HashUnit(uint32_t a, uint32_t b, uint32_t seed);  // 0..1

// Smooth value noise, 0..1, on a lattice that repeats every periodX by
// periodY cells (pass large periods for noise that need not tile).
float ValueNoise(float x, float y, int periodX, int periodY, uint32_t seed);

// Sum of octaves, each twice the frequency and half the weight; 0..1. The
// periods are those of the first octave, so the sum tiles like it does.
float FractalNoise(float x, float y, int periodX, int periodY, int octaves, uint32_t seed);

}  // namespace artgen
