// The show in a page: the entry routine on the web backend. main() hands
// control back to the browser at the first wait and the show goes on from
// the page's events; its exit code reaches the page through Module.onExit.
#include <emscripten.h>

#include "demo/entry.h"
#include "demo/show_sequence.h"
#include "platform/backend.h"
#include "platform/process.h"
#include "platform/web.h"
#include "services/page_config.h"

// The step of the show now playing (1 to 13, 0 before the first), for the page.
extern "C" EMSCRIPTEN_KEEPALIVE int WebShowStep() { return CurrentShowStep; }

int main(int argc, char**) {
  WebConfigure(PageConfigFromSettings());
  PlatformUse(&WebBackend);
  ExitProgram(DemoMain(argc));
}
