// The real backend without a sound card: SDL's disk driver writes what the
// audio callback renders, which must be the virtual run's offline render
// byte for byte; and the frame clock's thread advances FrameCounter at 70 Hz
// without losing a reset or an increment.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "demo/sound.h"
#include "demo/sound_device.h"
#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/clock.h"
#include "platform/sdl.h"
#include "tests/sound/sound_harness.h"
#include "tests/sound/xm_fixture.h"
#include "tests/support/temp_dir.h"

namespace {

using Clock = std::chrono::steady_clock;

// Standard input away from any terminal, so that no set-up is asked for.
void DetachTerminal() {
  int devnull = open("/dev/null", O_RDONLY);
  ASSERT_GE(devnull, 0);
  dup2(devnull, STDIN_FILENO);
  close(devnull);
}

long long FileSize(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 ? static_cast<long long>(info.st_size) : 0;
}

std::vector<int16_t> ReadSamples(const std::string& path) {
  std::string bytes = ReadFileBytes(path);
  std::vector<int16_t> samples(bytes.size() / 2);
  std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
  return samples;
}

// The music from its first sound on: the device plays silence from the
// moment it opens until the module starts.
std::vector<int16_t> FromFirstSound(const std::vector<int16_t>& samples) {
  auto first = std::find_if(samples.begin(), samples.end(), [](int16_t s) { return s != 0; });
  return {first, samples.end()};
}

TEST(RealOutput, DiskDriverOutputEqualsTheOfflineRender) {
  ModuleDirectory dir(BuildXmFixture().bytes);
  std::string raw = dir.dir.path + "/disk.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "4", 1);  // a 1024-frame buffer every 4 ms: faster than real time
  DetachTerminal();
  PlatformUse(&SdlBackend);
  ASSERT_EQ(SelectSoundDevice(2), 0);
  ASSERT_EQ(SoundChosenDevice().output, SoundOutput::kAudioDevice);
  SoundInit();
  SoundLoadModule("treo2.xm");
  SoundPlayModule();
  // Until the driver has written a second of music, however busy the machine.
  auto deadline = Clock::now() + std::chrono::seconds(20);
  while (FileSize(raw) < 44100 * 4 && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  SoundStopModule();
  SoundFreeModule(false);
  SoundClose();
  std::vector<int16_t> disk = FromFirstSound(ReadSamples(raw));
  ASSERT_GT(disk.size(), 44100u) << "the disk driver wrote less than half a second";
  int refreshes = static_cast<int>(disk.size() / 2 / 630) + 2;
  std::vector<int16_t> offline = FromFirstSound(PlayVirtual(refreshes).samples);
  size_t common = std::min(disk.size(), offline.size());
  // The disk device stops at a buffer's end; what lies beyond it is the
  // stop's silence, not the music.
  size_t stopped = common;
  while (stopped > 0 && disk[stopped - 1] == 0) --stopped;
  ASSERT_GT(stopped, 44100u / 2);
  EXPECT_TRUE(std::equal(disk.begin(), disk.begin() + static_cast<long>(stopped), offline.begin()));
}

// The device chosen at start-up is gone when the layer initialises. The
// detection keeps the device it probed open for the layer, so it is let go
// first, as a device that was lost in between would be. The error is followed
// by the way to choose another.
TEST(RealOutput, ADeviceThatFailsToOpenIsNotAvailable) {
  EXPECT_EXIT(
      {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        DetachTerminal();
        PlatformUse(&SdlBackend);
        SelectSoundDevice(1);
        if (SoundChosenDevice().output != SoundOutput::kAudioDevice) std::exit(3);
        AudioClose();
        setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
        SoundInit();
        std::exit(0);
      },
      testing::ExitedWithCode(255),
      "^MIDAS Error: Device is not available\n[^\n]*: the sound output 'System audio output "
      "device' cannot be opened; '[^']* --setup' chooses another[^\n]*\n$");
}

TEST(RealOutput, FrameCounterAdvancesSeventyTimesPerSecond) {
  PlatformUse(&SdlBackend);
  SoundStartFrameTimer(1193180 / 70, FrameTick);
  // From one observed increment to the one 140 later: two seconds.
  int32_t start = FrameCounter.load();
  while (FrameCounter.load() == start) std::this_thread::sleep_for(std::chrono::microseconds(100));
  Clock::time_point from = Clock::now();
  int32_t first = FrameCounter.load();
  while (FrameCounter.load() < first + 140)
    std::this_thread::sleep_for(std::chrono::microseconds(100));
  double seconds = std::chrono::duration<double>(Clock::now() - from).count();
  SoundClose();
  EXPECT_NEAR(seconds, 2.0, 0.02);
}

// The clock thread ticks as fast as it can while the main thread resets and
// reads: a reset is never undone by an increment in flight, and every
// increment is counted exactly once.
TEST(RealOutput, FrameCounterNeverLosesAResetOrAnIncrement) {
  constexpr int kTicks = 300000;
  std::atomic<int> ticked{0};
  FrameCounter = 0;
  std::thread clock([&ticked] {
    for (int i = 0; i < kTicks; ++i) {
      FrameTick();
      ticked.fetch_add(1);
    }
  });
  int lostResets = 0;
  while (ticked.load() < kTicks) {
    int before = ticked.load();
    FrameCounter = 0;  // a scene's reset
    int32_t after = FrameCounter.load();
    lostResets += after > ticked.load() - before + 1;
  }
  clock.join();
  EXPECT_EQ(lostResets, 0);

  FrameCounter = 0;
  std::thread again([] {
    for (int i = 0; i < kTicks; ++i) FrameTick();
  });
  long long counted = 0;
  for (int i = 0; i < 1000; ++i) counted += FrameCounter.exchange(0);
  again.join();
  EXPECT_EQ(counted + FrameCounter.load(), kTicks);
}

}  // namespace
