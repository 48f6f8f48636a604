#include "raster/row_bands.h"

#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "platform/pacer.h"
#include "platform/threads.h"

namespace {

// How long a thread looks for the next pass, or the end of its own, before
// it sleeps: the next pass of a frame comes after the frame's serial work,
// tens of microseconds, and waking a sleeping thread takes about as long.
// While it looks it yields now and then, not at every look, so that on a
// busy machine it lets the thread that will start the next pass run without
// spending its time in the kernel.
constexpr auto kSpinTime = std::chrono::microseconds(100);
constexpr auto kYieldEvery = std::chrono::microseconds(20);
// Only the first few workers look for the next pass; the others sleep as
// soon as their pass is done, and the first worker to see a pass wakes them.
// They come in later, to bands still free, but they burn no core through the
// serial work between passes, and the caller never waits in the kernel to
// wake them.
constexpr uint32_t kSpinningWorkers = 3;

// A pass is named by its generation number. A band of pass g is taken by
// moving its mark from g - 1 to g, which only a thread working on pass g can
// do, and only once: a worker waking late, still on an older pass, finds no
// mark it may move. The pass's fields are written before the generation is
// published and stay put until all of its bands are done. The counters the
// threads write apart from the pass have cache lines of their own, so that
// a thread counting does not slow the ones looking for the next pass.
struct BandPool {
  std::vector<std::thread> workers;
  uint32_t threads = 1;
  uint32_t bands = 1;
  std::unique_ptr<std::atomic<uint32_t>[]> marks;
  alignas(64) std::atomic<uint32_t> generation{0};
  std::atomic<bool> stopping{false};
  int32_t rows = 0;
  const int32_t* starts = nullptr;  // the caller's bands, or null for equal ones
  BandPass draw = nullptr;
  const void* pass = nullptr;
  // The sleeping workers are left asleep. Atomic, unlike the pass's other
  // fields: a worker late for a pass reads it without having taken a band.
  std::atomic<bool> light{false};
  bool exitHookSet = false;
  alignas(64) std::atomic<uint32_t> bandsDone{0};
  alignas(64) std::atomic<uint32_t> sleeping{0};  // workers asleep, or about to be
  std::atomic<uint32_t> spinning{0};              // workers looking for the next pass
  std::atomic<uint32_t> wokenFor{0};              // the last pass whose sleepers were woken
  std::atomic<int64_t> wakeCalls{0};
};

BandPool pool;

bool Claim(uint32_t band, uint32_t generation) {
  uint32_t previous = generation - 1;
  return pool.marks[band].load(std::memory_order_relaxed) == previous &&
         pool.marks[band].compare_exchange_strong(previous, generation, std::memory_order_acq_rel);
}

// Draws one band; the thread that finishes the pass's last band wakes the caller.
void DrawBand(uint32_t band) {
  const int64_t rows = pool.rows;
  const auto first =
      pool.starts ? pool.starts[band] : static_cast<int32_t>(rows * band / pool.bands);
  const auto last = pool.starts ? pool.starts[band + 1] - 1
                                : static_cast<int32_t>(rows * (band + 1) / pool.bands - 1);
  if (first <= last) pool.draw(pool.pass, first, last);
  if (pool.bandsDone.fetch_add(1, std::memory_order_acq_rel) + 1 == pool.bands)
    pool.bandsDone.notify_one();
}

void DrawBands(uint32_t thread, uint32_t generation) {
  for (uint32_t band = thread; band < pool.bands; band += pool.threads)
    if (Claim(band, generation)) DrawBand(band);
  for (uint32_t i = 1; i < pool.bands; ++i) {
    const uint32_t band = (thread + i) % pool.bands;
    if (Claim(band, generation)) DrawBand(band);
  }
}

// Wakes the workers that sleep through pass g, once: whoever sees the pass
// first does it.
void WakeSleepers(uint32_t generation) {
  if (pool.light.load(std::memory_order_relaxed) || pool.sleeping.load() == 0) return;
  if (pool.wokenFor.exchange(generation) == generation) return;
  pool.wakeCalls.fetch_add(1, std::memory_order_relaxed);
  pool.generation.notify_all();
}

// A browser build may have SSE2's lanes, mapped onto WebAssembly SIMD, but
// not its pause.
void Pause() {
#if defined(__SSE2__) && !defined(__EMSCRIPTEN__)
  __builtin_ia32_pause();
#endif
}

// Spins until `done` holds or kSpinTime has passed; false on the timeout.
// Playing in real time, the show spends most of each refresh waiting for the
// retrace: there a thread sleeps at once rather than burn the wait.
template <typename Done>
bool SpinUntil(Done done) {
  const auto spin = PacerInRealTime() ? std::chrono::microseconds(0) : kSpinTime;
  auto now = std::chrono::steady_clock::now();
  const auto until = now + spin;
  auto yieldAt = now + kYieldEvery;
  do {
    for (int i = 0; i < 64; ++i) {
      if (done()) return true;
      Pause();
    }
    now = std::chrono::steady_clock::now();
    if (now >= yieldAt) {
      std::this_thread::yield();
      yieldAt = now + kYieldEvery;
    }
  } while (now < until);
  return false;
}

// Sleeps until the generation moves on from `seen`. The count is raised
// before the generation is looked at again, so whoever publishes a pass
// after that look sees a sleeper to wake.
void Sleep(uint32_t seen) {
  pool.sleeping.fetch_add(1);
  pool.generation.wait(seen);
  pool.sleeping.fetch_sub(1);
}

// A spinning worker looks for the next pass only while passes have been
// coming within the spin time: once the caller's serial work between them
// runs longer, spinning would only burn a core that another thread could
// use, so the worker goes to sleep at once until a pass comes quickly again.
uint32_t AwaitPass(uint32_t seen, bool spinner, bool* spin) {
  const auto moved = [seen] { return pool.generation.load(std::memory_order_acquire) != seen; };
  const auto start = std::chrono::steady_clock::now();
  if (!spinner) {
    Sleep(seen);
  } else if (!*spin) {
    Sleep(seen);
    *spin = std::chrono::steady_clock::now() - start < kSpinTime;
  } else {
    pool.spinning.fetch_add(1);
    const bool seenMove = SpinUntil(moved);
    pool.spinning.fetch_sub(1);
    if (!seenMove) {
      Sleep(seen);
      *spin = false;
    }
  }
  return pool.generation.load(std::memory_order_acquire);
}

void Work(uint32_t thread, uint32_t seen) {
#if !defined(__EMSCRIPTEN__)
  pthread_setname_np(pthread_self(), "demo-fill");
#endif
  const bool spinner = thread <= kSpinningWorkers;
  bool spin = true;
  for (;;) {
    seen = AwaitPass(seen, spinner, &spin);
    if (pool.stopping.load(std::memory_order_acquire)) return;
    WakeSleepers(seen);
    DrawBands(thread, seen);
  }
}

}  // namespace

int DefaultBandThreads() {
  if (!kThreadsAvailable) return 1;
  const auto cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores, 1, kMostBandThreads);
}

void StartBandThreads(int threads) {
  StopBandThreads();
  if (threads <= 0) threads = DefaultBandThreads();
  threads = std::min(threads, kMostBandThreads);
  if (threads == 1 || !kThreadsAvailable) return;
  if (!pool.exitHookSet) {
    // An exit from inside the show ends the process without coming back to
    // the entry routine's shutdown; the workers are joined on that path too.
    std::atexit(StopBandThreads);
    pool.exitHookSet = true;
  }
  pool.threads = static_cast<uint32_t>(threads);
  pool.bands = pool.threads * uint32_t{kBandsPerThread};
  const uint32_t current = pool.generation.load();
  pool.marks = std::make_unique<std::atomic<uint32_t>[]>(pool.bands);
  for (uint32_t band = 0; band < pool.bands; ++band) pool.marks[band].store(current);
  pool.stopping.store(false);
  pool.wakeCalls.store(0);
  for (uint32_t thread = 1; thread < pool.threads; ++thread)
    pool.workers.emplace_back(Work, thread, current);
}

void StopBandThreads() {
  if (pool.workers.empty()) return;
  pool.stopping.store(true, std::memory_order_release);
  pool.generation.fetch_add(1, std::memory_order_release);
  pool.generation.notify_all();
  for (std::thread& worker : pool.workers) worker.join();
  pool.workers.clear();
  pool.threads = pool.bands = 1;
}

int BandThreads() { return static_cast<int>(pool.threads); }

int32_t BandCount() { return static_cast<int32_t>(pool.bands); }

int64_t SleeperWakeCalls() { return pool.wakeCalls.load(std::memory_order_relaxed); }

int LightPassThreads() { return std::min(BandThreads(), static_cast<int>(kSpinningWorkers) + 1); }

namespace {

// A pass's lightness stays set until the next pass is published, so that a
// worker late for a light pass, seeing it only once it is drawn, still
// leaves the sleepers asleep.
void RunPass(int32_t rows, BandPass draw, const void* pass, bool light) {
  if (pool.workers.empty()) {
    if (rows > 0) draw(pass, 0, rows - 1);
    return;
  }
  pool.rows = rows;
  pool.draw = draw;
  pool.pass = pass;
  pool.light.store(light, std::memory_order_relaxed);
  pool.bandsDone.store(0, std::memory_order_relaxed);
  const uint32_t generation = pool.generation.load(std::memory_order_relaxed) + 1;
  pool.generation.store(generation);
  // With no worker looking, none would wake the others.
  if (pool.spinning.load() == 0) WakeSleepers(generation);
  DrawBands(0, generation);
  if (SpinUntil([] { return pool.bandsDone.load(std::memory_order_acquire) == pool.bands; }))
    return;
  for (uint32_t done; (done = pool.bandsDone.load(std::memory_order_acquire)) != pool.bands;)
    pool.bandsDone.wait(done, std::memory_order_acquire);
}

}  // namespace

void DrawInBandsAt(const int32_t* starts, BandPass draw, const void* pass, bool light) {
  const int32_t rows = starts[pool.bands];
  pool.starts = pool.workers.empty() ? nullptr : starts;
  RunPass(rows, draw, pass, light);
  pool.starts = nullptr;
}

void DrawInBands(int32_t rows, BandPass draw, const void* pass) {
  RunPass(rows, draw, pass, false);
}
