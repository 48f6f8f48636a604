// The show in a page: the entry routine on the web backend. main() hands
// control back to the browser at the first wait and the show goes on from
// the page's events. The program does not end with the show: its exit code
// reaches the page through Module.onShowEnd, and the page's play-again runs
// the show anew in the same instance, with its files already in memory.
#include <emscripten.h>

#include <cstdio>
#include <cstdlib>

#include "demo/entry.h"
#include "demo/show_sequence.h"
#include "platform/backend.h"
#include "platform/process.h"
#include "platform/web.h"
#include "raster/frame_buffers.h"
#include "services/page_config.h"
#include "services/settings.h"

namespace {

bool playAgain = false;

// Every end of the show comes here, after the sound layer has stopped. An
// end by ESC leaves the frame buffers to the process's end, so they are
// freed here before the show allocates them again.
[[noreturn]] void ShowEnded(int code) {
  std::fflush(stdout);
  std::free(ZBuf);
  std::free(BackBuffer);
  ZBuf = nullptr;
  BackBuffer = nullptr;
  EM_ASM(
      {
        if (Module['onShowEnd']) Module['onShowEnd']($0);
      },
      code);
  while (!playAgain) emscripten_sleep(100);
  playAgain = false;
  ExitProgram(DemoMain(1));
}

}  // namespace

// The step of the show now playing (1 to 13, 0 before the first), for the page.
extern "C" EMSCRIPTEN_KEEPALIVE int WebShowStep() { return CurrentShowStep; }

// Whether the viewer asked for fullscreen, read through the settings' rules
// as every setting is. The page asks before the show starts, while the
// click that starts it still allows fullscreen.
extern "C" EMSCRIPTEN_KEEPALIVE int WebFullscreenWanted() {
  return ReadSetting("DEMO_FULLSCREEN").number != 0 ? 1 : 0;
}

// The page's play-again, once the show has ended.
extern "C" EMSCRIPTEN_KEEPALIVE void WebPlayAgain() { playAgain = true; }

int main(int argc, char**) {
  WebConfigure(PageConfigFromSettings());
  PlatformUse(&WebBackend);
  SetExitHandler(ShowEnded);
  ExitProgram(DemoMain(argc));
}
