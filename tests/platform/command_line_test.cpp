// Reading a command line against a table of options.
#include "services/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/case_name.h"

namespace {

// The second field decides whether an option takes a value: null makes it a flag, and text such as
// WxH is the placeholder that errors and help print. The tests below spell out these rows, so a
// change here changes their expected strings.
const std::vector<OptionSpec> kSpecs = {
    {"help", nullptr, "help", 'h'},
    {"fullscreen", nullptr, "fullscreen"},
    {"window-size", "WxH", "size"},
};

struct LineCase {
  const char* name;
  std::vector<std::string> words;
  std::string options;  // "name=value;" for each option read
  std::string positional;
  std::string unknown;
  // Empty means the parse must return true; otherwise it must return false and leave exactly this
  // text.
  std::string error;
};

const LineCase kCases[] = {
    {"value after a space", {"--window-size", "800x600"}, "window-size=800x600;", "", "", ""},
    {"value after an equals sign", {"--window-size=800x600"}, "window-size=800x600;", "", "", ""},
    {"an empty value after equals", {"--window-size="}, "window-size=;", "", "", ""},
    {"a flag and a short name", {"-h", "--fullscreen"}, "help=;fullscreen=;", "", "", ""},
    {"a missing value",
     {"--fullscreen", "--window-size"},
     "fullscreen=;",
     "",
     "",
     "option '--window-size' needs a value (WxH)"},
    {"a flag given a value",
     {"--fullscreen=yes"},
     "",
     "",
     "",
     "option '--fullscreen' takes no value"},
    {"unknown options are kept",
     {"--colour=blue", "-x", "--window"},
     "",
     "",
     "--colour=blue,-x,--window,",
     ""},
    {"words and a lone dash are positional", {"setup", "-"}, "", "setup,-,", "", ""},
    {"a double dash ends the options", {"--", "--fullscreen"}, "", "--fullscreen,", "", ""},
};

class CommandLines : public testing::TestWithParam<LineCase> {};

TEST_P(CommandLines, AreReadAgainstTheTable) {
  const LineCase& c = GetParam();
  std::vector<std::string> words = {"program"};
  words.insert(words.end(), c.words.begin(), c.words.end());
  std::vector<char*> argv;
  // The pointers go into the strings' own buffers, so words must be complete before this loop and
  // must not grow after it: a reallocation would leave argv dangling.
  for (std::string& word : words) argv.push_back(word.data());
  CommandLine line;
  EXPECT_EQ(ParseCommandLine(static_cast<int>(argv.size()), argv.data(), 1, kSpecs, &line),
            c.error.empty());
  std::string options, positional, unknown;
  // A flag reads as an empty value, so -h gives "help=;", the same form as "--window-size=" with
  // nothing after the sign.
  for (const OptionValue& option : line.options)
    options += std::string(option.spec->name) + "=" + option.value + ";";
  for (const std::string& word : line.positional) positional += word + ",";
  for (const std::string& word : line.unknown) unknown += word + ",";
  // Compared after a failed parse too: in the missing value case, the fullscreen read before the
  // error must still be listed.
  EXPECT_EQ(options, c.options);
  EXPECT_EQ(positional, c.positional);
  EXPECT_EQ(unknown, c.unknown);
  EXPECT_EQ(line.error, c.error);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandLines, testing::ValuesIn(kCases),
                         [](const auto& info) { return CaseName(info.param.name); });

TEST(CommandLineHelp, ListsEveryOptionWithItsValue) {
  // Options without a short name are indented by the width of "-h, ", and the longest entry,
  // "--window-size WxH", sets the column of the descriptions.
  EXPECT_EQ(DescribeOptions(kSpecs),
            "  -h, --help             help\n"
            "      --fullscreen       fullscreen\n"
            "      --window-size WxH  size\n");
}

// A slip of the keys is answered with the option meant; another word with none.
TEST(CommandLineNearest, NamesTheOptionMeant) {
  const struct {
    const char* word;
    const char* nearest;  // null: none is near
  } kWords[] = {
      {"--fulscreen", "fullscreen"},
      {"--windowsize=800x600", "window-size"},
      {"--hepl", "help"},
      {"-fullscreen", "fullscreen"},
      {"--colour=blue", nullptr},
      {"--x", nullptr},
  };
  for (const auto& w : kWords) {
    const OptionSpec* found = NearestOption(kSpecs, w.word);
    // EXPECT_STREQ counts two nulls as equal and a null against a string as different, so one
    // check covers found and not found.
    EXPECT_STREQ(found ? found->name : nullptr, w.nearest) << w.word;
  }
}

}  // namespace
