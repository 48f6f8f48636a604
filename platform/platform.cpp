// Dispatch to the chosen backend, the screen memory and the DAC that every
// backend shares: the machine of backend.h, screen.h, timing.h and keys.h.
#include <atomic>
#include <cstring>

#include "platform/backend.h"
#include "platform/inject.h"
#include "platform/keys.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/seek.h"
#include "platform/timing.h"

namespace {

const PlatformBackend* backend = nullptr;
uint8_t screenMemory[kScreenBytes];
bool screenOpen = false;
std::atomic<bool> paused{false};
// Set by a tick read, cleared by every other call: consecutive reads are a wait loop.
bool tickReadStreak = false;

// The DAC: entries of red, green, blue, 6 bits each. The write index names
// the entry, the component counter runs 0, 1, 2 and then moves to the next
// entry, as the VGA does.
uint8_t dac[256 * 3];
uint8_t dacIndex = 0;
int dacComponent = 0;
uint64_t screenVersion = 0;

struct MachineState {
  uint8_t screen[kScreenBytes];
  uint8_t dac[256 * 3];
  uint8_t dacIndex;
  int dacComponent;
};
MachineState saved;

}  // namespace

void PlatformUse(const PlatformBackend* chosen) { backend = chosen; }
const OfflineAudio* PlatformOfflineAudio() {
  return PlatformCurrent() != nullptr ? PlatformCurrent()->offlineAudio : nullptr;
}

const PlatformBackend* PlatformCurrent() { return backend; }

uint8_t* PlatformScreen() { return screenMemory; }

void DacWriteIndex(uint8_t index) {
  tickReadStreak = false;
  dacIndex = index;
  dacComponent = 0;
}

void DacWriteData(uint8_t value) {
  ++screenVersion;
  dac[dacIndex * 3 + dacComponent] = value & 63;
  if (++dacComponent == 3) {
    dacComponent = 0;
    ++dacIndex;  // wraps from 255 to 0 like the hardware index
  }
}

const uint8_t* DacEntries() { return dac; }

void PlatformScreenWritten() { ++screenVersion; }
uint64_t PlatformScreenVersion() { return screenVersion; }

void PlatformShowBegins() {
  std::memcpy(saved.screen, screenMemory, sizeof screenMemory);
  std::memcpy(saved.dac, dac, sizeof dac);
  saved.dacIndex = dacIndex;
  saved.dacComponent = dacComponent;
}

bool PlatformRewindShow() {
  if (!SeekRewindPending()) return false;
  std::memcpy(screenMemory, saved.screen, sizeof screenMemory);
  std::memcpy(dac, saved.dac, sizeof dac);
  dacIndex = saved.dacIndex;
  dacComponent = saved.dacComponent;
  ++screenVersion;
  tickReadStreak = false;
  while (backend->readKey() >= 0) {
  }
  SeekRewound();
  return true;
}

bool PlatformDisplayAvailable() {
  return !FailureInjected("display") && backend->displayAvailable();
}

bool PlatformOpenScreen() {
  tickReadStreak = false;
  std::memset(screenMemory, 0, sizeof screenMemory);
  ++screenVersion;
  screenOpen = !FailureInjected("mode") && backend->openScreen();
  return screenOpen;
}

void PlatformCloseScreen() {
  tickReadStreak = false;
  if (!screenOpen) return;
  screenOpen = false;
  SeekScreenCloses();
  backend->closeScreen();
}

bool PlatformScreenOpen() { return screenOpen; }

void PlatformWaitRetrace() {
  tickReadStreak = false;
  if (!SeekWaitRetrace()) backend->waitRetrace();
  PollQuit();
}

uint32_t PlatformReadTicks() {
  uint32_t ticks;
  if (!SeekReadTicks(tickReadStreak, &ticks)) ticks = backend->readTicks(tickReadStreak);
  tickReadStreak = true;
  PollQuit();
  return ticks;
}

// The step that runs out before a rewind reads no keys: those waiting
// belong to the show that is left, and go with it.
bool PlatformKeyWaiting() {
  tickReadStreak = false;
  bool waiting = backend->keyWaiting() && !SeekRewindPending();
  PollQuit();
  return waiting;
}

int PlatformReadKey() { return backend->readKey(); }
int PlatformWaitKeyConsole() { return backend->waitKeyConsole(); }
// The show's timer fires in a seek's refreshes too; the backend starts its
// own only once no seek runs.
void PlatformStartRefreshTimer(void (*callback)()) {
  SeekSetRefreshCallback(callback);
  backend->startRefreshTimer(callback);
}

void PlatformStopRefreshTimer() {
  SeekSetRefreshCallback(nullptr);
  backend->stopRefreshTimer();
}

bool PlatformPaused() { return paused.load(); }
void PlatformSetPaused(bool on) { paused.store(on); }
