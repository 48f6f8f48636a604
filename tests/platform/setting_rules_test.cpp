// Every setting's accepted forms: a valid value is taken as given, any other
// is warned about by name and replaced by the default or the nearest valid
// value, and a warning quotes only a bounded, escaped excerpt of it.
#include "services/setting_rules.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace {

// One call of CheckSetting and everything it must produce. Fields that do not apply to the
// setting's kind are expected to be 0, so they are compared as well.
struct SettingCase {
  const char* name;
  const char* text;
  // Stays true when a number is too large but is brought down to the limit, as volume 101 is to
  // 100, although that also warns. It is false when the default stands in and when the text is
  // empty.
  bool given;
  // A refused or empty value still gives a usable number, the default: sound rate "44" gives 44100
  // and an empty volume gives 100. Text settings leave it 0.
  long long number;         // the value used: kFlag, kChoice and kNumber
  // A refused size is left as 0 by 0, so a caller has to look at given before using it.
  long long width, height;  // kSize
  const char* warning;      // all of standard error; "" when the value is accepted
};

// The numeric rows fix how text is read: "010" is decimal 10, not octal 8, while a 0x prefix is
// read as hexadecimal. 18446744073709551616 is 2 to the 64th, which must count as too large and
// give 1573039, not wrap round to 0. Too large is not handled alike everywhere: a display number
// falls back to the default, where ticks, volume and window sides take the limit.
const SettingCase kCases[] = {
    {"DEMO_WINDOW_SIZE", "960x720", true, 0, 960, 720, ""},
    {"DEMO_WINDOW_SIZE", "abc", false, 0, 0, 0,
     "demo: DEMO_WINDOW_SIZE=abc: expected WIDTHxHEIGHT, e.g. 960x720; using the default\n"},
    {"DEMO_WINDOW_SIZE", "0x0", false, 0, 0, 0,
     "demo: DEMO_WINDOW_SIZE=0x0: expected WIDTHxHEIGHT, e.g. 960x720; using the default\n"},
    {"DEMO_WINDOW_SIZE", "-640x-400", false, 0, 0, 0,
     "demo: DEMO_WINDOW_SIZE=-640x-400: expected WIDTHxHEIGHT, e.g. 960x720; using the default\n"},
    {"DEMO_WINDOW_SIZE", "640x", false, 0, 0, 0,
     "demo: DEMO_WINDOW_SIZE=640x: expected WIDTHxHEIGHT, e.g. 960x720; using the default\n"},
    {"DEMO_WINDOW_SIZE", "99999999999x400", true, 0, 1 << 20, 400,
     "demo: DEMO_WINDOW_SIZE=99999999999x400: larger than 1048576 a side; using 1048576x400\n"},
    {"DEMO_ASPECT", "square", true, 1, 0, 0, ""},
    {"DEMO_ASPECT", "4:3", true, 0, 0, 0, ""},
    {"DEMO_ASPECT", "wide", false, 0, 0, 0,
     "demo: DEMO_ASPECT=wide: expected 4:3 or square; using the default\n"},
    {"DEMO_SCALING", "integer", true, 1, 0, 0, ""},
    {"DEMO_SCALING", "bilinear", false, 0, 0, 0,
     "demo: DEMO_SCALING=bilinear: expected sharp-bilinear (or sharp) or integer; using the "
     "default\n"},
    {"DEMO_FULLSCREEN", "1", true, 1, 0, 0, ""},
    {"DEMO_FULLSCREEN", "Off", true, 0, 0, 0, ""},
    {"DEMO_VSYNC", "2", false, 0, 0, 0, "demo: DEMO_VSYNC=2: expected 1 or 0; using the default\n"},
    {"DEMO_DISPLAY", "1", true, 1, 0, 0, ""},
    {"DEMO_DISPLAY", "99999999999", false, 0, 0, 0,
     "demo: DEMO_DISPLAY=99999999999: outside 0 to 255; using the default\n"},
    {"DEMO_DISPLAY", "-1", false, 0, 0, 0,
     "demo: DEMO_DISPLAY=-1: expected a display number from 0; using the default\n"},
    {"DEMO_START_TICKS", "1573039", true, 1573039, 0, 0, ""},
    {"DEMO_START_TICKS", "0x1800AF", true, 0x1800AF, 0, 0, ""},
    {"DEMO_START_TICKS", "010", true, 10, 0, 0, ""},
    {"DEMO_START_TICKS", "-5", false, 0, 0, 0,
     "demo: DEMO_START_TICKS=-5: expected BIOS ticks from 0 to 1573039 (0x1800AF); using the "
     "default\n"},
    {"DEMO_START_TICKS", "abc", false, 0, 0, 0,
     "demo: DEMO_START_TICKS=abc: expected BIOS ticks from 0 to 1573039 (0x1800AF); using the "
     "default\n"},
    {"DEMO_START_TICKS", "18446744073709551616", true, 0x1800AF, 0, 0,
     "demo: DEMO_START_TICKS=18446744073709551616: outside 0 to 1573039; using 1573039\n"},
    {"DEMO_CONTACT1", "kelp@example.org", true, 0, 0, 0, ""},
    {"DEMO_CONTACT2", "line\nbreak", false, 0, 0, 0,
     "demo: DEMO_CONTACT2=line\\nbreak: expected printable text of up to 200 characters; using "
     "the default\n"},
    {"DEMO_CONTACT1", "\xC3\xA9t\xC3\xA9", true, 0, 0, 0, ""},
    {"DEMO_CONTACT1", "bad \xFF\xFE bytes", false, 0, 0, 0,
     "demo: DEMO_CONTACT1=bad \\xff\\xfe bytes: expected printable text of up to 200 characters; "
     "using the default\n"},
    {"DEMO_ASPECT", "\x1B]2;owned\x07", false, 0, 0, 0,
     "demo: DEMO_ASPECT=\\e]2;owned\\x07: expected 4:3 or square; using the default\n"},
    {"DEMO_INJECT_FAILURE", "zbuf", true, 0, 0, 0, ""},
    {"DEMO_INJECT_FAILURE", "zbuff", false, 0, 0, 0,
     "demo: DEMO_INJECT_FAILURE=zbuff: expected a failure named in platform/inject.h; using the "
     "default\n"},
    {"DEMO_ASPECT", "", false, 0, 0, 0, ""},
    {"DEMO_SCALING", "sharp", true, kScalingSharpBilinear, 0, 0, ""},
    {"DEMO_SCALING", "integer", true, kScalingInteger, 0, 0, ""},
    {"DEMO_VOLUME", "40", true, 40, 0, 0, ""},
    {"DEMO_VOLUME", "101", true, 100, 0, 0, "demo: DEMO_VOLUME=101: outside 0 to 100; using 100\n"},
    {"DEMO_SOUND_RATE", "48000", true, 48000, 0, 0, ""},
    {"DEMO_SOUND_RATE", "44", false, 44100, 0, 0,
     "demo: DEMO_SOUND_RATE=44: expected 22050, 44100 or 48000; using the default\n"},
    {"DEMO_SOUND_MODE", "mono-8", true, 108, 0, 0, ""},
    {"DEMO_VOLUME", "", false, 100, 0, 0, ""},
    {"DEMO_SOUND_DEVICE", "No Sound", true, 0, 0, 0, ""},
};

class Settings : public testing::TestWithParam<SettingCase> {};

TEST_P(Settings, AreTakenOrWarnedAboutAndReplaced) {
  const SettingCase& c = GetParam();
  // Only one capture of standard error can be active at a time, so each one is ended by
  // GetCapturedStderr before the next begins. The whole text is compared, which makes a stray
  // extra line fail even an accepted value.
  testing::internal::CaptureStderr();
  SettingValue value = CheckSetting(c.name, c.text);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), c.warning);
  EXPECT_EQ(value.given, c.given);
  EXPECT_EQ(value.number, c.number);
  EXPECT_EQ(value.width, c.width);
  EXPECT_EQ(value.height, c.height);
}

INSTANTIATE_TEST_SUITE_P(Cases, Settings, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<SettingCase>& info) {
                           // The index keeps the names unique, as gtest requires: DEMO_SCALING
                           // with "integer" is in the table twice. A row put in the middle
                           // therefore renames the tests of the rows after it.
                           return CaseName(std::string(info.param.name) + "_" + info.param.text +
                                           "_" + std::to_string(info.index));
                         });

// A value of any size is quoted as a short excerpt: a warning stays one short line.
TEST(SettingWarnings, QuoteABoundedExcerptOfAHugeValue) {
  // 10 << 20 is 10,485,760 characters, far beyond what a warning may quote.
  const std::string huge(10 << 20, 'a');
  testing::internal::CaptureStderr();
  CheckSetting("DEMO_SOUND_MODE", huge.c_str());
  const std::string err = testing::internal::GetCapturedStderr();
  // The limit covers the setting's name, the excerpt and the expected forms together. The failure
  // messages are cut to 300 as well, so that a failing check does not print the whole value.
  EXPECT_LT(err.size(), 300u) << err.substr(0, 300);
  EXPECT_NE(err.find("DEMO_SOUND_MODE=aaaa"), std::string::npos) << err.substr(0, 300);
  // The dots must come straight before the colon, which shows that the excerpt was cut and that
  // the explanation still follows it whole.
  EXPECT_NE(err.find("...: expected stereo-16"), std::string::npos) << err.substr(0, 300);
}

struct ExcerptCase {
  const char* text;
  // Counted in bytes of text, not in characters, and the "..." comes on top of it: "abcdef" with 3
  // gives "abc...". An accented letter takes two bytes, so a limit of 2 keeps one and a limit of 1
  // keeps none.
  size_t limit;
  const char* quoted;
};

// A backslash in the value is doubled so that it cannot be mistaken for the start of an escape.
// Bytes that are not valid UTF-8 are written one by one in hexadecimal, so three bad bytes become
// three escapes.
const ExcerptCase kExcerpts[] = {
    {"plain", 80, "plain"},
    {"\xC3\xA9t\xC3\xA9", 80, "\xC3\xA9t\xC3\xA9"},  // UTF-8 stays readable
    {"\xC3\xA9t\xC3\xA9", 2, "\xC3\xA9..."},         // cut at a whole character
    {"\xC3\xA9t\xC3\xA9", 1, "..."},
    {"a\tb\rc\\d", 80, "a\\x09b\\x0dc\\\\d"},
    {"\xED\xA0\x80", 80, "\\xed\\xa0\\x80"},  // a surrogate is not UTF-8
    {"\xC0\xAF", 80, "\\xc0\\xaf"},           // nor an overlong form
    {"abcdef", 3, "abc..."},
};

TEST(SettingWarnings, QuoteTextEscapedAndCut) {
  for (const ExcerptCase& c : kExcerpts)
    EXPECT_EQ(QuotedExcerpt(c.text, c.limit), c.quoted) << c.text;
}

}  // namespace
