// The virtual backend: the machine in virtual time. Refresh R is the only
// clock; it advances when the core waits, and at every advance the refresh
// that ends is captured, its sound rendered and the refresh timer fired.
#include "platform/virtual.h"

#include <algorithm>
#include <deque>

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

// The Pause key is the viewer's: it toggles the pause and never reaches the
// show. A pause that no later key lifts would last for ever in virtual time,
// so it ends at once.
void DeliverScriptedKeys() {
  while (nextScripted < config.keys.size() && config.keys[nextScripted].refresh <= refresh) {
    int code = config.keys[nextScripted++].code;
    if (code == kKeyPause)
      PlatformSetPaused(!PlatformPaused() && PauseKeyAhead());
    else
      keyQueue.push_back(code);
  }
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
  for (int i = 0; i < count; ++i) {
    EndRefresh();
    if (refreshCallback) refreshCallback();
    ++refresh;
    DeliverScriptedKeys();
    for (; PlatformPaused(); ++pausedRefreshes) {
      EndRefresh();
      ++refresh;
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
  uint64_t elapsed = uint64_t{refresh - pausedRefreshes} * kBiosTicksPer10000Seconds /
                     (10000 * uint64_t{kRefreshesPerSecond});
  return static_cast<uint32_t>((config.startTicks + elapsed) % kBiosTicksPerDay);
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

}  // namespace

const PlatformBackend VirtualBackend = {
    "virtual",  DisplayAvailable, OpenScreen,     CloseScreen,       WaitRetrace,      ReadTicks,
    KeyWaiting, ReadKey,          WaitKeyConsole, StartRefreshTimer, StopRefreshTimer,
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
  DeliverScriptedKeys();
}

void VirtualSetAudioPull(std::function<void(uint32_t refresh)> pull) {
  audioPull = std::move(pull);
}

uint32_t VirtualRefresh() { return refresh; }

void VirtualAudioRendered(uint32_t refresh, const int16_t* frames, int count) {
  if (config.audio) config.audio(refresh, frames, count);
}
