// Playback and the frame clock. The music player renders the music: on the
// audio thread through the pull callback of the platform's output, or, in
// virtual time, 630 frames for every refresh, taken at its end. Every call
// into the player from the main thread holds the output's lock, or in
// virtual time comes after the thread that renders ahead has been stopped.
#include "demo/sound.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "demo/music_player.h"
#include "demo/sound_ahead.h"
#include "demo/sound_device.h"
#include "demo/sound_errors.h"
#include "demo/sound_module_walk.h"
#include "demo/sound_wav.h"
#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/process.h"
#include "platform/seek.h"
#include "platform/timing.h"
#include "services/file_names.h"
#include "services/regular_file.h"
#include "services/settings.h"
#include "services/settings_file.h"

namespace {

constexpr int32_t kTimerHz = 1193180;  // the interval timer's input clock
constexpr int kOfflineFrames = 630;    // 44100 / 70 frames per refresh
static_assert(kAheadFrames == kOfflineFrames);
constexpr int kOfflineRate = 44100;
// The audio thread renders in pieces no longer than the shortest tick
// (255 BPM: 9.8 ms), so it sees every row the player reaches.
constexpr int kPieceFrames = 256;

struct SoundLayer {
  bool open = false;
  bool offline = false;
  MusicPlayer* player = nullptr;
  bool loaded = false;
  bool started = false;  // the player is set up for the output
  bool playing = false;  // read by the audio thread under the lock
  bool timerRunning = false;
  AudioFormat format{};        // the player's, once started
  int64_t framesRendered = 0;  // by the player since it started
  int frameBytes = 4;
  uint8_t silence = 0;
  std::vector<SyncPoint> syncs;
  void (*sync)(unsigned, unsigned, unsigned) = nullptr;
  int lastPosition = -1, lastRow = -1;
};

SoundLayer layer;
WavRecording wav;  // outlives the layer's set-up: the tool asks for it before the run

// A device that was there when it was chosen may be gone: the way to another.
void HintAnotherDevice() {
  const std::string path = SettingsFilePath();
  std::fprintf(stderr,
               "%s: the sound output '%s' cannot be opened; '%s --setup' chooses another%s%s\n",
               ProgramName(), SoundChosenDevice().name.c_str(), ProgramName(),
               path.empty() ? "" : " and keeps it in ", path.c_str());
}

// The layer's error exit: closes the layer, writes "MIDAS Error: <text>\n"
// to standard error and ends the process with code 255.
[[noreturn]] void Fail(SoundFailure failure) {
  SoundClose();
  std::fprintf(stderr, "MIDAS Error: %s\n", SoundErrorText(SoundErrorCodeFor(failure)));
  if (failure == SoundFailure::kDeviceOpenFailed) HintAnotherDevice();
  ExitProgram(255);
}

// Calls the sync callback once when the player enters a row holding the
// sync effect, with its argument and the song position and row; music
// rendered ahead keeps the call with its block, for the refresh that takes it.
void CheckSync(MusicBlock* ahead) {
  if (layer.syncs.empty() || (ahead == nullptr && layer.sync == nullptr)) return;
  MusicPosition at = MusicWhere(layer.player);
  if (at.position == layer.lastPosition && at.row == layer.lastRow) return;
  layer.lastPosition = at.position;
  layer.lastRow = at.row;
  for (const SyncPoint& point : layer.syncs) {
    if (point.pattern != at.pattern || point.row != at.row) continue;
    const SyncHit hit = {point.argument, static_cast<unsigned>(at.position),
                         static_cast<unsigned>(at.row)};
    if (ahead == nullptr)
      layer.sync(hit.argument, hit.position, hit.row);
    else if (ahead->syncCount < kAheadSyncs)
      ahead->syncs[ahead->syncCount++] = hit;
  }
}

// The module loops for as long as the show runs (loop count 0).
void RenderMusic(uint8_t* buffer, int bytes, MusicBlock* ahead = nullptr) {
  int piece = kPieceFrames * layer.frameBytes;
  for (int done = 0; done < bytes; done += piece) {
    int size = bytes - done < piece ? bytes - done : piece;
    if (!layer.playing || !MusicRender(layer.player, buffer + done, size)) {
      std::memset(buffer + done, layer.silence, static_cast<size_t>(size));
    } else {
      layer.framesRendered += size / layer.frameBytes;
      CheckSync(ahead);
    }
  }
}

// While the viewer pauses the show or seeks in it the output gets silence
// and the music stays where it was.
void PullFromDevice(uint8_t* buffer, int bytes) {
  if (PlatformPaused() || SeekRunning())
    std::memset(buffer, layer.silence, static_cast<size_t>(bytes));
  else
    RenderMusic(buffer, bytes);
}

void DeliverOffline(uint32_t refresh, const int16_t* frames) {
  PlatformOfflineAudio()->rendered(refresh, frames, kOfflineFrames);
  if (wav.output.file != nullptr && !WavAppend(&wav, frames, kOfflineFrames * 4))
    Fail(SoundFailure::kWavUnwritable);
}

void RenderAheadBlock(MusicBlock* block) {
  RenderMusic(reinterpret_cast<uint8_t*>(block->frames), kOfflineFrames * 4, block);
}

// While the module plays, its refreshes are rendered ahead on their own
// thread; the silence before and after it is rendered here.
// A paused refresh is silence and takes nothing of what was rendered ahead.
void PullOffline(uint32_t refresh) {
  if (layer.playing && !AheadRunning()) AheadStart(RenderAheadBlock);
  if (PlatformPaused()) {
    int16_t silence[kOfflineFrames * 2] = {};
    DeliverOffline(refresh, silence);
    return;
  }
  if (!AheadRunning()) {
    int16_t frames[kOfflineFrames * 2];
    RenderMusic(reinterpret_cast<uint8_t*>(frames), static_cast<int>(sizeof frames));
    DeliverOffline(refresh, frames);
    return;
  }
  const MusicBlock* block = AheadTake();
  for (int i = 0; i < block->syncCount && layer.sync != nullptr; ++i)
    layer.sync(block->syncs[i].argument, block->syncs[i].position, block->syncs[i].row);
  DeliverOffline(refresh, block->frames);
  AheadRelease();
}

// Far above any module the show plays (its own is under half a MiB), and
// refused before anything of it is read.
constexpr off_t kMaxModuleBytes = off_t{64} << 20;

// The whole file in memory, so the walk and the player see the same bytes.
// Only a regular file is read, through the guard the pictures use (a FIFO
// or a device is "unreadable", never waited on). The caller frees `*bytes`.
bool ReadModuleFile(const char* path, uint8_t** bytes, size_t* size, SoundFailure* failure) {
  *bytes = nullptr;
  struct stat info;
  int fd = OpenRegularFile(path, &info);
  if (fd < 0) {
    *failure = errno == ENOENT ? SoundFailure::kFileMissing : SoundFailure::kFileUnreadable;
    return false;
  }
  *failure = SoundFailure::kFileUnreadable;
  bool ok = true;
  if (info.st_size > kMaxModuleBytes) {
    *failure = SoundFailure::kModuleMalformed;
    ok = false;
  }
  if (ok) {
    *size = static_cast<size_t>(info.st_size);
    *bytes = static_cast<uint8_t*>(std::malloc(*size + 1));
    if (*bytes == nullptr) *failure = SoundFailure::kNoMemory;
    ok = *bytes != nullptr;
  }
  for (size_t done = 0; ok && done < *size;) {
    ssize_t n = read(fd, *bytes + done, *size - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    done += ok ? static_cast<size_t>(n) : 0;
  }
  close(fd);
  return ok;
}

void Lock() {
  if (!layer.offline) AudioLock();
}

void Unlock() {
  if (!layer.offline) AudioUnlock();
}

// The viewer's seek: the music as it would be at `refresh` of a show played
// from the start, rendered and dropped up to there; behind it, the module
// starts again first.
void PositionMusic(int64_t refresh) {
  AheadStop();  // what it rendered past the seek's start is never heard
  Lock();
  int64_t target = refresh * layer.format.rate / kRefreshesPerSecond;
  if (layer.playing && target < layer.framesRendered) {
    MusicEnd(layer.player);
    SoundFailure ignored;
    layer.playing = MusicStart(layer.player, layer.format, &ignored);
    layer.framesRendered = 0;
    layer.lastPosition = layer.lastRow = -1;
  }
  std::vector<uint8_t> scratch(static_cast<size_t>(kPieceFrames * layer.frameBytes));
  while (layer.playing && layer.framesRendered < target) {
    int64_t frames = std::min<int64_t>(kPieceFrames, target - layer.framesRendered);
    if (!MusicRender(layer.player, scratch.data(), static_cast<int>(frames) * layer.frameBytes))
      break;
    layer.framesRendered += frames;
    CheckSync(nullptr);
  }
  Unlock();
}

}  // namespace

void SoundMeasureRefreshPeriod(int32_t* period) {
  // The platform's refresh is 70 Hz exactly; there is nothing to measure.
  *period = kTimerHz / kRefreshesPerSecond;
}

// From the choice on, every exit of the process closes the layer; in
// virtual time every refresh renders its frames, silence until the module
// plays, so a recording covers the whole run.
int SelectSoundDevice(int argc) {
  SetShutdownHook(SoundClose);
  int cancelled = ChooseSoundDevice(argc);
  if (SoundChosenDevice().output == SoundOutput::kOffline)
    PlatformOfflineAudio()->setPull(PullOffline);
  return cancelled;
}

void SoundInit() {
  const SoundDeviceChoice& choice = SoundChosenDevice();
  layer.open = true;
  layer.offline = choice.output == SoundOutput::kOffline;
  layer.player = MusicCreate();
  if (layer.player == nullptr) Fail(SoundFailure::kNoMemory);
  AudioFormat format = layer.offline ? AudioFormat{kOfflineRate, 2, 16} : choice.format;
  layer.frameBytes = format.channels * format.bits / 8;
  layer.silence = format.bits == 8 ? 0x80 : 0;
  if (choice.output != SoundOutput::kAudioDevice)
    AudioClose();  // a device the detection probed, not chosen in the end
  else if (!AudioOpen(choice.device, format, PullFromDevice))
    Fail(SoundFailure::kDeviceOpenFailed);
}

void SoundLoadModule(const char* name) {
  std::string path;
  if (!ResolveFileName(name, &path)) Fail(SoundFailure::kFileMissing);
  uint8_t* bytes = nullptr;
  size_t size = 0;
  SoundFailure failure;
  if (!ReadModuleFile(path.c_str(), &bytes, &size, &failure)) {
    std::free(bytes);
    Fail(failure);
  }
  ModuleWalk walk = WalkModule(bytes, size);
  if (!walk.wellFormed) {
    std::free(bytes);
    Fail(SoundFailure::kModuleMalformed);
  }
  Lock();
  layer.loaded = MusicLoad(layer.player, bytes, size, &failure);
  if (layer.loaded) layer.syncs = std::move(walk.syncs);
  Unlock();
  std::free(bytes);
  if (!layer.loaded) Fail(failure);
}

void SoundStartFrameTimer(int32_t period, void (*beforeRetrace)()) {
  if (period <= 0 || beforeRetrace == nullptr) Fail(SoundFailure::kPlayerRejected);
  PlatformStartRefreshTimer(beforeRetrace);
  layer.timerRunning = true;
}

void SoundPlayModule() {
  const SoundDeviceChoice& choice = SoundChosenDevice();
  if (!layer.loaded) Fail(SoundFailure::kPlayerRejected);
  if (choice.output == SoundOutput::kNoSound) return;  // nothing is played, nothing is opened
  AudioFormat format = layer.offline ? AudioFormat{kOfflineRate, 2, 16} : choice.format;
  SoundFailure failure;
  Lock();
  layer.started = MusicStart(layer.player, format, &failure);
  layer.playing = layer.started;
  layer.format = format;
  layer.framesRendered = 0;
  layer.lastPosition = layer.lastRow = -1;
  Unlock();
  if (!layer.started) Fail(failure);
  SeekSetMusic(PositionMusic);
  if (!layer.offline) AudioResume();
}

void SoundSetSyncCallback(void (*sync)(unsigned, unsigned, unsigned)) {
  Lock();
  layer.sync = sync;
  Unlock();
}

void SoundStopModule() {
  AheadStop();  // what it rendered past this refresh is never heard
  Lock();
  if (layer.playing) MusicStop(layer.player);
  layer.playing = false;
  Unlock();
}

void SoundFreeModule(bool ignoreErrors) {
  if (!layer.loaded && !ignoreErrors) Fail(SoundFailure::kPlayerRejected);  // nothing to free
  AheadStop();
  Lock();
  layer.playing = false;
  if (layer.started) MusicEnd(layer.player);
  if (layer.loaded) MusicUnload(layer.player);
  layer.started = layer.loaded = false;
  layer.syncs.clear();
  Unlock();
}

// The output first, so that no callback runs into a player being torn down.
void SoundClose() {
  SeekSetMusic(nullptr);
  AudioClose();
  AheadStop();
  if (layer.timerRunning && PlatformCurrent() != nullptr) PlatformStopRefreshTimer();
  layer.timerRunning = false;
  if (const OfflineAudio* offline = PlatformOfflineAudio()) offline->setPull(nullptr);
  if (layer.player != nullptr) {
    if (layer.started) MusicEnd(layer.player);
    if (layer.loaded) MusicUnload(layer.player);
    MusicDestroy(layer.player);
  }
  layer = SoundLayer{};
  if (!WavFinish(&wav)) {
    wav.failed = false;  // reported once
    Fail(SoundFailure::kWavUnwritable);
  }
}

bool SoundIsOpen() { return layer.open; }

void FrameTick() { FrameCounter.fetch_add(1); }

void MusicSync(unsigned, unsigned, unsigned) {}

void SoundRecordWav(const char* path) {
  if (!WavStart(&wav, path, kOfflineRate, 2, 16)) {
    wav.failed = false;
    WavFinish(&wav);
    Fail(SoundFailure::kWavUnwritable);
  }
}
