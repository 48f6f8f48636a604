#include "demo/sound.h"

#include "platform/clock.h"
#include "platform/platform.h"

// Silent sound layer: the frame clock runs, nothing plays.
int SelectSoundDevice(int) { return 0; }
void SoundMeasureRefreshPeriod(int32_t* period) { *period = 1193180 / kRefreshesPerSecond; }
void SoundInit() {}
void SoundLoadModule(const char*) {}
void SoundStartFrameTimer(int32_t, void (*beforeRetrace)()) { PlatformStartRefreshTimer(beforeRetrace); }
void SoundPlayModule() {}
void SoundSetSyncCallback(void (*)(unsigned, unsigned, unsigned)) {}
void SoundStopModule() {}
void SoundFreeModule(bool) {}
void SoundClose() { PlatformStopRefreshTimer(); }
void FrameTick() { FrameCounter.fetch_add(1); }
void MusicSync(unsigned, unsigned, unsigned) {}
void SoundRecordWav(const char*) {}
