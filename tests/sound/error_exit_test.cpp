// The sound layer's error exit in-process: the exact message on standard
// error, exit code 255, and the layer closed before the process ends.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "demo/sound.h"
#include "platform/audio.h"
#include "platform/backend.h"
#include "platform/process.h"
#include "platform/virtual.h"
#include "tests/sound/sound_harness.h"
#include "tests/sound/xm_fixture.h"

namespace {

// Runs after the error exit's message: says whether the layer was left open.
[[noreturn]] void ReportLayerState(int code) {
  // EXPECT_EXIT matches what the child process writes to standard error, so the state goes there
  // as one more line after the message. _exit then ends the process with the code as given,
  // running no atexit handlers or static destructors that could add output.
  std::fputs(SoundIsOpen() || AudioIsOpen() ? "open\n" : "closed\n", stderr);
  std::fflush(stderr);
  _exit(code);
}

// Runs only as the statement of EXPECT_EXIT, in a child process, so the handler, the backend and
// the open sound layer never reach the test program itself.
void StartAndLoad() {
  // Set before anything that can fail, so that an error in any later call reports the layer's
  // state.
  SetExitHandler(ReportLayerState);
  PlatformUse(&VirtualBackend);
  VirtualConfigure({});
  SelectSoundDevice(1);
  SoundInit();
  SoundLoadModule("treo2.xm");
  // Reached only if the load returns. The std::exit below prints no state line, so "loaded" is the
  // whole output.
  std::fputs("loaded\n", stderr);
  std::exit(0);
}

struct BadModule {
  const char* what;
  std::string bytes;
  // Pasted into a regular expression, so characters special to one would need escaping.
  const char* message;
};

// Each cut keeps the bytes before an offset of the fixture: at headerEnd the header is whole and
// nothing follows it, at patternHeaderEnd + 3 three bytes of pattern data are left.
std::vector<BadModule> BadModules() {
  XmFixture f = BuildXmFixture();
  const char* invalid = "Invalid module file";
  return {
      {"not an XM module", "This is a text file, not music.\n", invalid},
      {"empty", "", invalid},
      {"cut inside the header", f.bytes.substr(0, 100), invalid},
      {"cut after the header", f.bytes.substr(0, f.headerEnd), invalid},
      {"cut after the pattern header", f.bytes.substr(0, f.patternHeaderEnd), invalid},
      {"cut inside the pattern data", f.bytes.substr(0, f.patternHeaderEnd + 3), invalid},
      {"cut after the patterns", f.bytes.substr(0, f.patternEnd), invalid},
      {"cut after the instrument header", f.bytes.substr(0, f.instrumentEnd), invalid},
      {"cut after the sample header", f.bytes.substr(0, f.sampleHeaderEnd), invalid},
      {"cut inside the sample data", f.bytes.substr(0, f.sampleHeaderEnd + 100), invalid},
      {"one byte short", f.bytes.substr(0, f.bytes.size() - 1), invalid},
  };
}

TEST(SoundErrorExit, EachBadModuleGivesItsMessageWithTheLayerClosed) {
  for (const BadModule& bad : BadModules()) {
    // Must outlive the EXPECT_EXIT below, whose child opens the module by its relative name.
    ModuleDirectory dir(bad.bytes);
    EXPECT_EXIT(StartAndLoad(), testing::ExitedWithCode(255),
                std::string("^MIDAS Error: ") + bad.message + "\nclosed\n$")
        << bad.what;
  }
}

TEST(SoundErrorExit, MissingAndUnreadableModules) {
  ModuleDirectory dir("");
  // The directory starts with an empty module under this name; removing it leaves none to find.
  ASSERT_EQ(unlink("treo2.xm"), 0);
  EXPECT_EXIT(StartAndLoad(), testing::ExitedWithCode(255),
              "^MIDAS Error: File does not exist\nclosed\n$");
  // Mode 0600 lets the owner open the FIFO, so permissions are not the cause of the error. A
  // blocking open for reading would hang here, as nothing writes to it.
  ASSERT_EQ(mkfifo("TREO2.XM", 0600), 0);  // found without regard to case, and never waited on
  EXPECT_EXIT(StartAndLoad(), testing::ExitedWithCode(255),
              "^MIDAS Error: Unable to read file\nclosed\n$");
}

// The control for the cuts above: the same fixture, uncut, takes the same path and loads.
TEST(SoundErrorExit, TheCompleteModuleLoads) {
  ModuleDirectory dir(BuildXmFixture().bytes);
  EXPECT_EXIT(StartAndLoad(), testing::ExitedWithCode(0), "^loaded\n$");
}

}  // namespace
