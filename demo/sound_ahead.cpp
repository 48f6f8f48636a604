#include "demo/sound_ahead.h"

#include <pthread.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

#include "platform/threads.h"

namespace {

// Over seven seconds of music, more than a slide lasts: while a scene draws
// its frames the thread fills the ring, and a slide, which takes its refreshes
// far faster than the thread renders them, finds them ready. The thread
// sleeps while the ring is full and is woken when half of it has been taken.
constexpr uint64_t kRingBlocks = 512;
// A taker that finds the ring empty waits this long awake, yielding, before
// it sleeps: the thread renders a block in some microseconds, and waking a
// sleeping thread takes longer.
constexpr auto kAwakeWait = std::chrono::microseconds(200);

struct AheadRing {
  std::thread thread;
  std::mutex lock;
  std::condition_variable roomOrStop, blockReady;
  MusicBlock blocks[kRingBlocks];
  uint64_t rendered = 0, taken = 0;  // blocks since the start, under the lock
  bool stopping = false;
  bool takerWaiting = false;
  bool exitHookSet = false;
};

AheadRing ring;

void RenderAhead(RenderBlock render) {
#if !defined(__EMSCRIPTEN__)
  pthread_setname_np(pthread_self(), "demo-music");
#endif
  std::unique_lock<std::mutex> held(ring.lock);
  for (;;) {
    ring.roomOrStop.wait(held,
                         [] { return ring.stopping || ring.rendered - ring.taken < kRingBlocks; });
    if (ring.stopping) return;
    MusicBlock* block = &ring.blocks[ring.rendered % kRingBlocks];
    held.unlock();
    block->syncCount = 0;
    render(block);
    held.lock();
    ++ring.rendered;
    if (ring.takerWaiting) ring.blockReady.notify_one();
  }
}

}  // namespace

void AheadStart(RenderBlock render) {
  AheadStop();
  if (!kThreadsAvailable) return;  // AheadRunning stays false: every refresh renders its own
  if (!ring.exitHookSet) {
    std::atexit(AheadStop);
    ring.exitHookSet = true;
  }
  ring.rendered = ring.taken = 0;
  ring.stopping = false;
  ring.thread = std::thread(RenderAhead, render);
}

bool AheadRunning() { return ring.thread.joinable(); }

const MusicBlock* AheadTake() {
  std::unique_lock<std::mutex> held(ring.lock);
  const auto until = std::chrono::steady_clock::now() + kAwakeWait;
  while (ring.rendered == ring.taken && std::chrono::steady_clock::now() < until) {
    held.unlock();
    std::this_thread::yield();
    held.lock();
  }
  ring.takerWaiting = true;
  ring.blockReady.wait(held, [] { return ring.rendered > ring.taken; });
  ring.takerWaiting = false;
  return &ring.blocks[ring.taken % kRingBlocks];
}

void AheadRelease() {
  std::lock_guard<std::mutex> held(ring.lock);
  ++ring.taken;
  if (ring.rendered - ring.taken == kRingBlocks / 2) ring.roomOrStop.notify_one();
}

void AheadStop() {
  if (!ring.thread.joinable()) return;
  {
    std::lock_guard<std::mutex> held(ring.lock);
    ring.stopping = true;
  }
  ring.roomOrStop.notify_one();
  ring.thread.join();
}
