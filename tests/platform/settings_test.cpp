// The settings as the program reads them: the command line over the
// environment over the settings file over the default, every invalid value
// reported with where it came from, and the settings file as it is written
// and rewritten.
#include "platform/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "platform/settings_file.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

namespace {

struct PrecedenceCase {
  const char* name;
  const char* commandLine;  // null: not given
  const char* environment;
  const char* file;
  const char* expected;  // null: the default
  const char* warning;   // a part of the warning on stderr; null: none
};

const PrecedenceCase kCases[] = {
    {"nothing given is the default", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"the file alone", nullptr, nullptr, "800x600", "800x600", nullptr},
    {"the environment over the file", nullptr, "900x600", "800x600", "900x600", nullptr},
    {"the command line over both", "1000x600", "900x600", "800x600", "1000x600", nullptr},
    {"a bad file value names its line", nullptr, nullptr, "abc", nullptr, "settings.ini:3: 'abc'"},
    {"a bad environment value names its variable", nullptr, "0x0", "800x600", nullptr,
     "DEMO_WINDOW_SIZE: '0x0' is not a valid window-size (accepted: WIDTHxHEIGHT"},
    {"a bad command line value is not replaced by the environment", "-640x-400", "900x600", nullptr,
     nullptr, "--window-size: '-640x-400'"},
    {"an empty value on the command line", "", nullptr, nullptr, nullptr, "--window-size: ''"},
};

class SettingPrecedence : public testing::TestWithParam<PrecedenceCase> {
 protected:
  void TearDown() override {
    unsetenv("DEMO_WINDOW_SIZE");
    ClearSettingSources();
  }
  TempDir dir_;
};

TEST_P(SettingPrecedence, TakesTheFirstSourceGivenAndReportsABadValue) {
  const PrecedenceCase& c = GetParam();
  ClearSettingSources();
  unsetenv("DEMO_WINDOW_SIZE");
  if (c.file) {
    dir_.Write("settings.ini",
               std::string("# a comment\n[window]\nwindow-size = ") + c.file + "\n");
    LoadSettingsFile(dir_.path + "/settings.ini", false);
  }
  if (c.environment) setenv("DEMO_WINDOW_SIZE", c.environment, 1);
  if (c.commandLine)
    SetSettingFromCommandLine(*FindSetting("window-size"), c.commandLine, "--window-size");
  testing::internal::CaptureStderr();
  const char* value = SettingText("window-size");
  const char* again = SettingText("window-size");
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(value ? std::string(value) : "(default)", c.expected ? c.expected : "(default)");
  EXPECT_EQ(again, value);
  if (c.warning) {
    EXPECT_NE(err.find(c.warning), std::string::npos) << err;
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "reported once: " << err;
  } else {
    EXPECT_EQ(err, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingPrecedence, testing::ValuesIn(kCases),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(SettingForms, FlagsNumbersAndChoices) {
  struct Form {
    const char* key;
    const char* text;
    bool valid;
  };
  const Form forms[] = {
      {"fullscreen", "yes", true},
      {"fullscreen", "off", true},
      {"fullscreen", "1", true},
      {"fullscreen", "maybe", false},
      {"display", "09", true},
      {"display", "0x1", false},
      {"display", "99999999999", false},
      {"aspect", "square", true},
      {"aspect", "16:9", false},
      {"scaling", "integer", true},
      {"sound-rate", "48000", true},
      {"sound-rate", "44", false},
      {"sound-mode", "mono-8", true},
      {"start-ticks", "0x1800AF", true},
      {"start-ticks", "0x1800B0", false},
      {"start-ticks", "-5", false},
      {"volume", "101", false},
      {"window-size", "99999x99999", true},
      {"window-size", "0x0", false},
      {"window-size", "640x", false},
      {"window-size", "640X400", false},
  };
  for (const Form& form : forms) {
    const SettingSpec* spec = FindSetting(form.key);
    ASSERT_NE(spec, nullptr) << form.key;
    EXPECT_EQ(spec->accepts(form.text), form.valid) << form.key << " = " << form.text;
  }
}

TEST(SettingsFile, IsCreatedCommentedAndRewrittenInPlace) {
  TempDir dir;
  const std::string path = dir.path + "/sailing-demo/settings.ini";
  ClearSettingSources();
  LoadSettingsFile(path, true);
  const std::string created = ReadFileBytes(path);
  for (const SettingSpec& spec : SettingTable())
    EXPECT_NE(created.find(std::string("# ") + spec.key + " ="), std::string::npos) << spec.key;
  EXPECT_EQ(SettingText("aspect"), nullptr) << "everything is commented out";

  ASSERT_TRUE(StoreSettings(path, {{"sound-rate", "22050"}, {"sound-device", "No Sound"}}));
  ASSERT_TRUE(StoreSettings(path, {{"sound-rate", "48000"}}));
  const std::string stored = ReadFileBytes(path);
  EXPECT_NE(stored.find("\nsound-rate = 48000\n"), std::string::npos) << stored;
  EXPECT_EQ(stored.find("22050\n"), std::string::npos) << "the value is replaced, not added";
  EXPECT_EQ(stored.find("# sound-rate ="), std::string::npos) << "in place of its template line";
  LoadSettingsFile(path, false);
  EXPECT_STREQ(SettingText("sound-device"), "No Sound");
  ClearSettingSources();
}

TEST(SettingsFile, NamesALineThatIsNotASetting) {
  TempDir dir;
  dir.Write("settings.ini", "window-size = 800x600\ncolour = blue\nnonsense\n");
  ClearSettingSources();
  testing::internal::CaptureStderr();
  LoadSettingsFile(dir.path + "/settings.ini", false);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("settings.ini:2: not a setting: 'colour = blue'"), std::string::npos) << err;
  EXPECT_NE(err.find("settings.ini:3: not a setting: 'nonsense'"), std::string::npos) << err;
  EXPECT_STREQ(SettingText("window-size"), "800x600");
  ClearSettingSources();
}

}  // namespace
