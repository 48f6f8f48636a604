// A frame pass drawn in horizontal bands of rows by a small pool of worker
// threads. Every row belongs to exactly one band, and a band does all of the
// pass's work that falls on its rows in the pass's own order, so the pixels
// are the same for any number of threads. The program starts the pool once and
// joins it at its end; without a pool every pass runs whole on the caller.
#pragma once
#include <cstdint>

inline constexpr int kMostBandThreads = 8;
// Each thread owns kBandsPerThread bands spread down the frame (thread k: bands k, k + n,
// k + 2n, ...), so the work of a pass is shared out evenly even though its
// rows are not equally costly, and a thread finds its rows' depths and pixels
// in its own cache from the frame before. A thread done with its own bands
// takes any band still free, so one that is held up does not hold up the pass.
inline constexpr int kBandsPerThread = 3;
inline constexpr int kMostBands = kMostBandThreads * kBandsPerThread;

// `threads` share every banded pass, the caller among them. 1 starts no
// worker: each pass runs whole on the caller, as a plain loop. 0 takes the
// machine's cores, up to kMostBandThreads. A running pool is stopped first.
void StartBandThreads(int threads);
// Joins the workers; passes run on the caller again. Also runs at exit.
void StopBandThreads();
// The threads that share a pass: 1 while no pool runs.
int BandThreads();
// What StartBandThreads(0) chooses on this machine.
int DefaultBandThreads();

// Draws rows first..last (both included) of the pass that `pass` describes;
// it writes nothing outside those rows.
using BandPass = void (*)(const void* pass, int32_t first, int32_t last);

// Runs `draw` once for each band of rows 0..rows-1, some on the workers, and
// returns when every band is drawn. One pass at a time, from one thread.
void DrawInBands(int32_t rows, BandPass draw, const void* pass);

// The bands a pass is cut into: 1 while no pool runs.
int32_t BandCount();
// As DrawInBands, with bands the caller cuts: band b holds rows starts[b] to
// starts[b + 1] - 1, for BandCount() + 1 entries rising from 0 to the pass's
// rows. A band may be empty. Without a pool `draw` runs once on all rows.
// A light pass is shared only among the caller and the workers already
// looking for a pass: waking the sleeping ones would take longer than the
// pass, and their bands go to the others.
void DrawInBandsAt(const int32_t* starts, BandPass draw, const void* pass, bool light = false);
// The threads that take part in a light pass: the caller and the workers
// that look for passes between them.
int LightPassThreads();
// How often the sleeping workers have been woken for a pass since the
// threads started: none of those calls is made for a light pass.
int64_t SleeperWakeCalls();
