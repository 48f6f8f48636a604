// The show in a window, in real time. Any argument forces the sound set-up.
#include "demo/entry.h"
#include "platform/sdl.h"

int main(int argc, char**) {
  PlatformUse(&SdlBackend);
  return DemoMain(argc);
}
