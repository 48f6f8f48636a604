// Runs only the sound device choice of the real program and prints what was
// chosen, so the set-up can be driven from a test through a terminal.
#include <cstdio>

#include "demo/sound.h"
#include "demo/sound_device.h"
#include "platform/backend.h"
#include "platform/sdl.h"
#include "services/window_config.h"

int main(int argc, char**) {
  SdlConfigure(WindowConfigFromSettings());
  PlatformUse(&SdlBackend);
  int cancelled = SelectSoundDevice(argc);
  const SoundDeviceChoice& c = SoundChosenDevice();
  std::printf("result %d device %s rate %d channels %d bits %d\n", cancelled, c.name.c_str(),
              c.format.rate, c.format.channels, c.format.bits);
  return 0;
}
