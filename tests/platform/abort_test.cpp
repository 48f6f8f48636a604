// The early ends a lower layer takes on behalf of the entry routine: ESC in a
// polling scene and a quit request both run the installed abort release, and
// the ESC abort then the scene's own release, before the process exits.
#include "platform/abort.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/backend.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "platform/virtual.h"

namespace {

void OpenWithKeys(std::vector<ScriptedKey> keys) {
  VirtualConfig config;
  config.keys = std::move(keys);
  PlatformUse(&VirtualBackend);
  VirtualConfigure(config);
  if (!PlatformOpenScreen()) std::exit(99);
  SetAbortRelease([] { std::fputs("show released\n", stderr); });
}

TEST(AbortReleaseDeath, EscReleasesTheShowThenTheSceneThenExits) {
  EXPECT_EXIT(
      {
        OpenWithKeys({{0, 'x'}, {0, kKeyEscape}});
        AbortDemo(1, [] { std::fputs("scene released\n", stderr); });  // drops 'x'
        AbortDemo(1, [] { std::fputs("scene released\n", stderr); });
        std::exit(100);
      },
      testing::ExitedWithCode(1), "^show released\nscene released\n$");
}

TEST(AbortReleaseDeath, AQuitRequestRunsTheSameReleaseWithItsCode) {
  EXPECT_EXIT(
      {
        OpenWithKeys({});
        RequestQuit(143);
        PollQuit();
        std::exit(100);
      },
      testing::ExitedWithCode(143), "^show released\n$");
}

}  // namespace
