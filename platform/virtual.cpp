// The virtual backend: the machine in virtual time. Refresh R is the only
// clock; it advances when the core waits, and at every advance the refresh
// that ends is captured, its sound rendered and the refresh timer fired.
#include "platform/virtual.h"

#include <algorithm>
#include <deque>

#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/screen.h"
#include "platform/seek.h"
#include "platform/seek_keys.h"
#include "platform/timing.h"

namespace {

VirtualConfig config;
std::function<void(uint32_t)> audioPull;
uint32_t refresh = 0;
uint32_t pausedRefreshes = 0;  // refreshes that passed while the show was paused
size_t nextScripted = 0;
std::deque<int> keyQueue;
void (*refreshCallback)() = nullptr;

bool PauseKeyAhead() {
  for (size_t i = nextScripted; i < config.keys.size(); ++i)
    if (config.keys[i].code == kKeyPause) return true;
  return false;
}

// The show's own refresh: the run's refreshes less those spent paused.
int64_t ShowRefresh() { return int64_t{refresh} - pausedRefreshes; }

// The Pause key and the seek keys are the viewer's and never reach the show.
// A pause that no later key lifts would last for ever in virtual time, so it
// ends at once. A seek key ends the delivery: the refreshes up to the
// target are the seek's.
void DeliverScriptedKeys() {
  while (nextScripted < config.keys.size() && config.keys[nextScripted].refresh <= refresh) {
    int code = config.keys[nextScripted++].code;
    if (code == kKeyPause) {
      PlatformSetPaused(!PlatformPaused() && PauseKeyAhead());
      continue;
    }
    const SeekKey* seekKey = SeekKeyScripted(code);
    if (!seekKey) {
      keyQueue.push_back(code);
      continue;
    }
    SeekBy(seekKey->move, ShowRefresh(), ShowRefresh());
    return;
  }
}

// The seek ended at `target`: the run goes on from there, and the keys
// scripted for the refreshes it passed are not replayed.
void ResumeAfterSeek(int64_t target) {
  refresh = static_cast<uint32_t>(target);
  pausedRefreshes = 0;
  while (nextScripted < config.keys.size() && config.keys[nextScripted].refresh < refresh)
    ++nextScripted;
  if (PlatformPaused() && !PauseKeyAhead()) PlatformSetPaused(false);
  DeliverScriptedKeys();
}

// Ends refresh R: what was visible during it is captured and its sound
// rendered; then the timer fires just before the next retrace begins.
void EndRefresh() {
  if (config.capture) config.capture(refresh, PlatformScreen(), DacEntries());
  if (audioPull) audioPull(refresh);
}

// While paused the refreshes go by with the picture held and silence
// rendered, and nothing of the show runs: no timer, no ticks, no frames.
void Advance(int count) {
  for (int i = 0; i < count && !SeekRunning(); ++i) {
    EndRefresh();
    if (refreshCallback) refreshCallback();
    ++refresh;
    DeliverScriptedKeys();
    while (PlatformPaused() && !SeekRunning()) {
      EndRefresh();
      ++refresh;
      ++pausedRefreshes;
      DeliverScriptedKeys();
    }
  }
}

bool DisplayAvailable() { return true; }
bool OpenScreen() { return true; }
void CloseScreen() { EndRefresh(); }
void WaitRetrace() { Advance(config.refreshesPerFrame); }

uint32_t ReadTicks(bool repeated) {
  if (repeated) Advance(1);
  return BiosTicksAfter(config.startTicks, static_cast<uint64_t>(ShowRefresh()),
                        kRefreshesPerSecond);
}

bool KeyWaiting() { return !keyQueue.empty(); }

int ReadKey() {
  if (keyQueue.empty()) return -1;
  int code = keyQueue.front();
  keyQueue.pop_front();
  return code;
}

int WaitKeyConsole() { return -1; }  // no terminal in virtual time: nothing to wait for
void StartRefreshTimer(void (*callback)()) { refreshCallback = callback; }
void StopRefreshTimer() { refreshCallback = nullptr; }

// The sound layer's offline render, as the backend record offers it.
void SetAudioPull(void (*pull)(uint32_t refresh)) { VirtualSetAudioPull(pull); }

const OfflineAudio kOfflineAudio = {SetAudioPull, VirtualAudioRendered};
}  // namespace

const PlatformBackend VirtualBackend = {
    "virtual",      DisplayAvailable,  OpenScreen,       CloseScreen,
    WaitRetrace,    ReadTicks,         KeyWaiting,       ReadKey,
    WaitKeyConsole, StartRefreshTimer, StopRefreshTimer, &kOfflineAudio,
};

void VirtualConfigure(const VirtualConfig& newConfig) {
  config = newConfig;
  config.refreshesPerFrame = std::max(1, config.refreshesPerFrame);
  std::stable_sort(
      config.keys.begin(), config.keys.end(),
      [](const ScriptedKey& a, const ScriptedKey& b) { return a.refresh < b.refresh; });
  refresh = 0;
  pausedRefreshes = 0;
  nextScripted = 0;
  keyQueue.clear();
  PlatformSetPaused(false);
  SeekAttach({config.startTicks, ResumeAfterSeek, nullptr});
  SeekSetRunUnseen(config.unseen);
  DeliverScriptedKeys();
}

void VirtualSetAudioPull(std::function<void(uint32_t refresh)> pull) {
  audioPull = std::move(pull);
}

uint32_t VirtualRefresh() { return refresh; }

void VirtualAudioRendered(uint32_t refresh, const int16_t* frames, int count) {
  if (config.audio) config.audio(refresh, frames, count);
}
