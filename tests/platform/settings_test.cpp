// The settings as the program reads them: the command line over the
// environment over the settings file over the default, every invalid value
// reported with where it came from, and the settings file as it is written
// and rewritten. The forms each setting accepts are setting_rules_test's.
#include "services/settings.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <string>

#include "services/settings_file.h"
#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

namespace {

// One row says what three sources hold for window-size before a single read. Null and the empty
// string differ: null leaves a source unset, while "" is passed on as a value, so the last row
// shows an empty command line value hiding the file's 800x600.
struct PrecedenceCase {
  const char* name;
  const char* commandLine;  // null: not given
  const char* environment;
  const char* file;
  const char* expected;  // null: the default
  const char* warning;   // a part of the warning on stderr; null: none
};

// A bad value ends the search instead of falling through to the next source: with 0x0 in the
// environment and 800x600 in the file, the result is the default, not 800x600.
const PrecedenceCase kCases[] = {
    {"nothing given is the default", nullptr, nullptr, nullptr, nullptr, nullptr},
    {"the file alone", nullptr, nullptr, "800x600", "800x600", nullptr},
    {"the environment over the file", nullptr, "900x600", "800x600", "900x600", nullptr},
    {"the command line over both", "1000x600", "900x600", "800x600", "1000x600", nullptr},
    {"a bad file value names its line", nullptr, nullptr, "abc", nullptr,
     "settings.ini:3: window-size = abc: expected WIDTHxHEIGHT"},
    {"a bad environment value names its variable", nullptr, "0x0", "800x600", nullptr,
     "demo: DEMO_WINDOW_SIZE=0x0: expected WIDTHxHEIGHT"},
    {"a bad command line value is not replaced by the environment", "-640x-400", "900x600", nullptr,
     nullptr, "demo: --window-size=-640x-400: expected WIDTHxHEIGHT"},
    {"an empty value on the command line", "", nullptr, "800x600", nullptr,
     "demo: --window-size=: no value; using the default"},
};

class SettingPrecedence : public testing::TestWithParam<PrecedenceCase> {
 protected:
  // The environment and the loaded sources belong to the process, not to the fixture, so a value
  // left here would reach the tests that run after this one.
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
  // The pointer is tested, not the text, so an empty value is still set. The last argument is the
  // option as typed, which the expected warnings quote.
  if (c.commandLine)
    SetSettingFromCommandLine(*FindSetting("window-size"), c.commandLine,
                              std::string("--window-size=") + c.commandLine);
  // Capturing starts once every source is in place, so the warning must come from reading the
  // setting, not from loading the file.
  testing::internal::CaptureStderr();
  const SettingValue value = ReadSetting("DEMO_WINDOW_SIZE");
  const std::string err = testing::internal::GetCapturedStderr();
  // An invalid value and an absent one both come back as not given, so both show as "(default)";
  // the warning is what tells them apart.
  const std::string seen =
      value.given ? std::to_string(value.width) + "x" + std::to_string(value.height) : "(default)";
  EXPECT_EQ(seen, c.expected ? c.expected : "(default)");
  if (c.warning) {
    EXPECT_NE(err.find(c.warning), std::string::npos) << err;
    // The first newline must also be the last character, which rules out a second warning, for
    // instance one about a source that was overridden.
    EXPECT_EQ(err.find('\n'), err.size() - 1) << "one line: " << err;
  } else {
    EXPECT_EQ(err, "");
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingPrecedence, testing::ValuesIn(kCases),
                         [](const auto& info) { return CaseName(info.param.name); });

// Each row of the settings' table is one setting, whole: its names agree and
// are its own, every form it lists parses to the value it gives, and its
// default is a valid value.
class SettingRow : public testing::TestWithParam<size_t> {
 protected:
  // The parameter is an index into the table, so the instantiation below needs only the number of
  // rows.
  const SettingSpec& Row() const {
    size_t count = 0;
    return SettingRows(&count)[GetParam()];
  }
};

// Builds the name a key must have in the environment: "sound-rate" becomes "DEMO_SOUND_RATE".
std::string EnvironmentNameOf(const std::string& key) {
  std::string name = "DEMO_";
  for (char c : key) name += c == '-' ? '_' : static_cast<char>(std::toupper(c));
  return name;
}

TEST_P(SettingRow, IsOneWholeSetting) {
  const SettingSpec& spec = Row();
  EXPECT_EQ(spec.envName, EnvironmentNameOf(spec.key));
  EXPECT_STRNE(spec.accepted, "");
  EXPECT_STRNE(spec.help, "");
  // Addresses are compared, not contents: if two rows shared a name, the lookup could return only
  // one of them and the other row's case would fail.
  EXPECT_EQ(FindSettingRule(spec.envName), &spec) << "names are unique";
  EXPECT_EQ(FindSetting(spec.key) != nullptr, !spec.environmentOnly);
  // The capture spans every check below, so one comparison at the end covers them all, the empty
  // value included.
  testing::internal::CaptureStderr();
  if (*spec.defaultValue != '\0') {
    EXPECT_TRUE(CheckSetting(spec.envName, spec.defaultValue).given) << spec.defaultValue;
  }
  // An empty value counts as not given, yet its number is already the default's, or 0 when the row
  // has no default.
  const SettingValue unset = CheckSetting(spec.envName, "");
  EXPECT_FALSE(unset.given);
  EXPECT_EQ(unset.number,
            *spec.defaultValue ? CheckSetting(spec.envName, spec.defaultValue).number : 0);
  if (spec.kind == SettingKind::kChoice) {
    ASSERT_NE(spec.choices, nullptr);
    // The list of choices ends at an entry whose word is null.
    for (const SettingChoice* c = spec.choices; c->word != nullptr; ++c) {
      const SettingValue value = CheckSetting(spec.envName, c->word);
      EXPECT_TRUE(value.given) << c->word;
      EXPECT_EQ(value.number, c->value) << c->word;
      // Goes from value to word and back. Numbers are compared, not words, so two words may share
      // one value.
      EXPECT_EQ(CheckSetting(spec.envName, SettingWord(spec, c->value)).number, c->value)
          << "the word written for " << c->value << " reads back";
      // Only settings that can be set by key must name each choice in their accepted text.
      if (!spec.environmentOnly) {
        EXPECT_NE(std::string(spec.accepted).find(c->word), std::string::npos)
            << c->word << " is told in: " << spec.accepted;
      }
    }
  }
  if (spec.kind == SettingKind::kFlag)
    for (const char* word : {"yes", "no", "1", "0"}) {
      EXPECT_TRUE(CheckSetting(spec.envName, word).given) << word;
    }
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "no form it lists is warned about";
}

// The range leaves out its end, so the indices run from 0 to count - 1. The lambda is called on
// the spot to ask the table for its size.
INSTANTIATE_TEST_SUITE_P(Rows, SettingRow,
                         testing::Range<size_t>(0,
                                                [] {
                                                  size_t count = 0;
                                                  SettingRows(&count);
                                                  return count;
                                                }()),
                         [](const auto& info) {
                           // gtest needs distinct names within a suite, so the keys must differ
                           // between rows.
                           size_t count = 0;
                           return CaseName(SettingRows(&count)[info.param].key);
                         });

TEST(SettingsFile, IsCreatedCommentedAndRewrittenInPlace) {
  TempDir dir;
  const std::string path = dir.path + "/sailing-demo/settings.ini";
  ClearSettingSources();
  // Neither the folder nor the file exists yet; passing true lets the load create both.
  LoadSettingsFile(path, true);
  const std::string created = ReadFileBytes(path);
  for (const SettingSpec& spec : SettingTable()) {
    EXPECT_NE(created.find(std::string("# ") + spec.key + " ="), std::string::npos) << spec.key;
  }
  EXPECT_FALSE(ReadSetting("DEMO_ASPECT").given) << "everything is commented out";

  ASSERT_TRUE(StoreSettings(path, {{"sound-rate", "22050"}, {"sound-device", "No Sound"}}));
  // The second store must find the line the first one wrote, no longer the commented template
  // line.
  ASSERT_TRUE(StoreSettings(path, {{"sound-rate", "48000"}}));
  const std::string stored = ReadFileBytes(path);
  // The leading newline ties the match to the start of a line, so a commented "# sound-rate"
  // cannot satisfy it.
  EXPECT_NE(stored.find("\nsound-rate = 48000\n"), std::string::npos) << stored;
  // The newline after the number limits the match to the end of a line, so a 22050 in the middle
  // of a comment would not count.
  EXPECT_EQ(stored.find("22050\n"), std::string::npos) << "the value is replaced, not added";
  EXPECT_EQ(stored.find("# sound-rate ="), std::string::npos) << "in place of its template line";
  LoadSettingsFile(path, false);
  EXPECT_EQ(ReadSetting("DEMO_SOUND_DEVICE").text, "No Sound");
  ClearSettingSources();
}

TEST(SettingsFile, NamesALineThatIsNotASetting) {
  TempDir dir;
  dir.Write("settings.ini", "window-size = 800x600\ncolour = blue\nnonsense\n");
  ClearSettingSources();
  // Unknown lines are reported while loading, so the capture surrounds the load here, unlike for
  // bad values, which are reported when read.
  testing::internal::CaptureStderr();
  LoadSettingsFile(dir.path + "/settings.ini", false);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("settings.ini:2: not a setting: 'colour = blue'"), std::string::npos) << err;
  EXPECT_NE(err.find("settings.ini:3: not a setting: 'nonsense'"), std::string::npos) << err;
  // The bad lines do not stop the load: the valid line is still used.
  EXPECT_EQ(ReadSetting("DEMO_WINDOW_SIZE").width, 800);
  ClearSettingSources();
}

}  // namespace
