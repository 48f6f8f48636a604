// The backends' configurations as the program makes them from the settings:
// the window and the page read no setting themselves, so every setting they
// honour has to arrive in the record, and the window's display range has to
// come from the displays SDL counts when it opens.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "platform/inject.h"
#include "services/page_config.h"
#include "services/screenshot.h"
#include "services/settings.h"
#include "services/window_config.h"
#include "tests/support/case_name.h"

namespace {

using Env = std::vector<std::pair<const char*, const char*>>;

struct ConfigCase {
  const char* name;
  Env env;
  uint32_t startTicks;
  int volume;  // -1: not given
  bool notes;
  bool soundMessages;
  bool squarePixels;
  bool integerScale;
};

void PrintTo(const ConfigCase& c, std::ostream* out) { *out << c.name; }

const ConfigCase kConfigs[] = {
    {"nothing given", {}, 0, -1, true, false, false, false},
    {"the start ticks",
     {{"DEMO_START_TICKS", "0x1800AF"}},
     0x1800AF,
     -1,
     true,
     false,
     false,
     false},
    {"a volume", {{"DEMO_VOLUME", "40"}}, 0, 40, true, false, false, false},
    {"a volume of nothing is given, not the output's own",
     {{"DEMO_VOLUME", "0"}},
     0,
     0,
     true,
     false,
     false,
     false},
    {"a bad volume keeps the output's own",
     {{"DEMO_VOLUME", "loud"}},
     0,
     -1,
     true,
     false,
     false,
     false},
    {"notes off", {{"DEMO_NOTES", "0"}}, 0, -1, false, false, false, false},
    {"the sound library's messages",
     {{"DEMO_SOUND_MESSAGES", "1"}},
     0,
     -1,
     true,
     true,
     false,
     false},
    {"square pixels, whole multiples",
     {{"DEMO_ASPECT", "square"}, {"DEMO_SCALING", "integer"}},
     0,
     -1,
     true,
     false,
     true,
     true},
};

const char* const kVariables[] = {"DEMO_START_TICKS",    "DEMO_VOLUME",        "DEMO_NOTES",
                                  "DEMO_SOUND_MESSAGES", "DEMO_ASPECT",        "DEMO_SCALING",
                                  "DEMO_DISPLAY",        "DEMO_INJECT_FAILURE"};

class Settings : public testing::Test {
 protected:
  void SetUp() override { Clear(); }
  void TearDown() override { Clear(); }
  static void Clear() {
    for (const char* name : kVariables) unsetenv(name);
    ClearSettingSources();
  }
};

class Configs : public Settings, public testing::WithParamInterface<ConfigCase> {};

TEST_P(Configs, CarryWhatTheSettingsSay) {
  const ConfigCase& c = GetParam();
  for (const auto& [name, value] : c.env) setenv(name, value, 1);
  testing::internal::CaptureStderr();
  const SdlConfig window = WindowConfigFromSettings();
  const WindowSettings shape = window.window(1);
  const WebConfig page = PageConfigFromSettings();
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(window.startTicks, c.startTicks);
  EXPECT_EQ(window.volume, c.volume);
  EXPECT_EQ(window.notes, c.notes);
  EXPECT_EQ(window.soundMessages, c.soundMessages);
  EXPECT_EQ(shape.squarePixels, c.squarePixels);
  EXPECT_EQ(shape.integerScale, c.integerScale);
  EXPECT_EQ(page.startTicks, c.startTicks);
  EXPECT_EQ(page.squarePixels, c.squarePixels);
  EXPECT_EQ(page.integerScale, c.integerScale);
  EXPECT_STREQ(window.programName, ProgramName());
  EXPECT_EQ(window.screenshot, &WriteScreenPng);
  EXPECT_NE(window.icon, nullptr);
  EXPECT_NE(window.warnSize, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, Configs, testing::ValuesIn(kConfigs),
                         [](const auto& info) { return CaseName(info.param.name); });

// The display is checked against the displays there are when the window
// opens, not against a range fixed before.
TEST_F(Settings, TheDisplayIsCheckedAgainstTheDisplaysCounted) {
  setenv("DEMO_DISPLAY", "1", 1);
  const SdlConfig config = WindowConfigFromSettings();
  EXPECT_EQ(config.window(2).display, 1);
  testing::internal::CaptureStderr();
  EXPECT_EQ(config.window(1).display, 0);
  EXPECT_NE(testing::internal::GetCapturedStderr().find("DEMO_DISPLAY=1: outside 0 to 0"),
            std::string::npos);
}

// The machine asks whether a failure is injected; a name of no failure is
// told by the settings' check, which the machine knows only as a hook.
TEST_F(Settings, AnInjectedFailureOfNoNameIsTold) {
  setenv("DEMO_INJECT_FAILURE", "zbuff", 1);
  testing::internal::CaptureStderr();
  EXPECT_FALSE(FailureInjected("zbuf"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("DEMO_INJECT_FAILURE=zbuff"),
            std::string::npos);
}

}  // namespace
