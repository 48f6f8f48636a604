// demo-tool's option tables in-process: the value readers at their edges,
// the reader's handling of flags, values, "--" and unknown options, and the
// help drawn from the same rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "demo/show_sequence.h"
#include "platform/machine.h"
#include "tools/demo-tool/arguments.h"

namespace {

// A text for a value reader and the verdict expected of it.
struct ReaderCase {
  const char* text;
  bool accepted;
  // Left empty in accepted rows, where Check does not look at it. A refused row needs some words
  // here, since an empty string is found in every reason.
  const char* why;  // part of the reason when refused
};

// Runs one reader on one text and checks the verdict and the reason. The value itself goes to the
// variable the reader was built with, so callers look at that afterwards.
void Check(const ValueReader& read, const ReaderCase& c) {
  SCOPED_TRACE(c.text);
  std::string why;
  EXPECT_EQ(read(c.text, &why), c.accepted) << why;
  if (!c.accepted) {
    EXPECT_NE(why.find(c.why), std::string::npos) << why;
  }
}

TEST(ToolValueReaders, DecimalsTimesAndChoicesAtTheirEdges) {
  long long n = -1;
  // The last row has more digits than a long long can hold and must still be called outside the
  // range, not malformed. The empty text, a plus sign and a trailing space are malformed.
  const ReaderCase decimals[] = {
      {"0", true, ""},        {"8", true, ""},
      {"008", true, ""},      {"9", false, "outside 0 to 8"},
      {"", false, "not a"},   {"+1", false, "not a"},
      {"1 ", false, "not a"}, {"99999999999999999999", false, "outside"}};
  for (const ReaderCase& c : decimals) Check(DecimalInto(0, 8, &n), c);
  // The last accepted text is 008, and five refusals follow it across the table's rows. Finding 8
  // here shows that they left the variable alone.
  EXPECT_EQ(n, 8) << "the last accepted value";

  int64_t refresh = -1;
  // The first element names its type because the list's element type is deduced from it; the bare
  // braces after it could not supply one.
  for (const ReaderCase& c : {ReaderCase{"1:00", true, ""}, {"2s", true, ""}, {"x", false, "time"}})
    Check(TimeValue(&refresh), c);
  // Two seconds at 70 refreshes each make 140. It replaces the 4200 of 1:00, and the refused "x"
  // does not touch it.
  EXPECT_EQ(refresh, 140);

  std::string preset;
  Check(ChoiceValue({"fast", "slow"}, &preset), {"slow", true, ""});
  // The reason lists the choices in their order with a space between, and the refused word does
  // not replace "slow".
  Check(ChoiceValue({"fast", "slow"}, &preset), {"quick", false, "fast slow"});
  EXPECT_EQ(preset, "slow");
}

// Step n is bit n - 1 of the mask. In "5-7,12", steps 5 to 7 give 0x70 and step 12 gives 0x800,
// together 0x870.
TEST(ToolValueReaders, StepListsAreMasks) {
  const std::string all = "1-" + std::to_string(kShowStepCount);
  const std::string past = std::to_string(kShowStepCount + 1);
  const struct {
    std::string text;
    // Zero is free to mean a refusal because an accepted list names at least one step and so sets
    // at least one bit.
    uint32_t mask;  // 0: refused
  } cases[] = {{"3", 1u << 2}, {"5-7,12", 0x870}, {all, (1u << kShowStepCount) - 1},
               {"7-5", 0},     {"0", 0},          {past, 0},
               {"", 0},        {"3,,4", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    uint32_t mask = 0;
    std::string why;
    EXPECT_EQ(StepListValue(&mask)(c.text, &why), c.mask != 0) << why;
    if (c.mask != 0) {
      // Looked at only for accepted lists; what a refused one leaves in the mask is not laid down
      // here.
      EXPECT_EQ(mask, c.mask);
    }
  }
}

// Every name the reader takes is in the list the messages and the help
// show, and each stands for its own key.
TEST(ToolValueReaders, EveryKeyNameIsListedAndRead) {
  const std::string list = KeyNameList();
  std::vector<int> codes;
  for (const KeyName& key : KeyNames()) {
    SCOPED_TRACE(key.name);
    EXPECT_NE(list.find(key.name), std::string::npos) << list;
    // A new vector for each name, so that the size of 1 below counts this name's key alone.
    std::vector<ScriptedKey> keys;
    std::string why;
    ASSERT_TRUE(KeyListValue(&keys)(std::string(key.name) + "@7", &why)) << why;
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(keys[0].refresh, 7u);
    EXPECT_EQ(keys[0].code, key.code);
    // Compared with the codes of all earlier names, so a new name that is a second word for an old
    // key fails here.
    for (int code : codes) EXPECT_NE(code, key.code) << "two names for one key";
    codes.push_back(key.code);
  }
  // The other direction: each of these keys must have a name, so one dropped from the table is
  // noticed even though the loop above would still pass.
  for (int code : {kKeyEscape, kKeyPause, kKeySeekForward, kKeySeekBack, kKeyNextStep,
                   kKeyPreviousStep, kKeySeekStart})
    EXPECT_NE(std::find(codes.begin(), codes.end(), code), codes.end()) << code;

  std::vector<ScriptedKey> keys;
  std::string why;
  EXPECT_FALSE(KeyListValue(&keys)("up@7", &why));
  EXPECT_NE(why.find(list), std::string::npos) << "the refusal lists every name: " << why;
  // Two good entries do not save a list whose third is bad.
  EXPECT_FALSE(KeyListValue(&keys)("27@1,space@2,300@3", &why)) << "300 is no key";
}

// What one call of ReadOptions left behind: its verdict, the words that were no options, and the
// values its two options set.
struct Parsed {
  bool ok;
  std::vector<std::string> rest;
  long long number = 0;
  bool flag = false;
};

// Runs ReadOptions on the words as a command line. The options are split over two tables so that a
// lookup has to go through both. Their readers hold the addresses of fields in `parsed`, so the
// reading must be over before it is returned.
Parsed Read(std::vector<std::string> words) {
  Parsed parsed;
  const OptionTable first = {{"--number", "N", "a number", DecimalInto(0, 99, &parsed.number)}};
  const OptionTable second = {{"--flag", nullptr, "a flag", FlagValue(&parsed.flag)}};
  // Takes the program name's place at argv[0]. It must come before the pointers are gathered: the
  // insertion moves the strings and would leave earlier pointers dangling.
  words.insert(words.begin(), "test");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  parsed.ok = ReadOptions("test", static_cast<int>(argv.size()), argv.data(), {&first, &second},
                          &parsed.rest);
  return parsed;
}

TEST(ToolOptionReader, ReadsEveryTableAndLeavesTheRestInOrder) {
  // Options are found between and after plain words. -1 has a single dash and stays among the
  // rest, where a command can refuse it with its own message.
  Parsed p = Read({"a", "--number", "12", "-1", "--flag", "b"});
  ASSERT_TRUE(p.ok);
  EXPECT_EQ(p.number, 12);
  EXPECT_TRUE(p.flag);
  EXPECT_EQ(p.rest, (std::vector<std::string>{"a", "-1", "b"}));

  // After "--" nothing is an option, not even --number without its value, and the "--" itself is
  // dropped.
  Parsed ended = Read({"--", "--flag", "--number"});
  ASSERT_TRUE(ended.ok);
  EXPECT_FALSE(ended.flag);
  EXPECT_EQ(ended.rest, (std::vector<std::string>{"--flag", "--number"}));

  // In turn: a missing value, one above 99, a name that merely begins with a known one, and an
  // unknown option after a good flag.
  for (const std::vector<std::string>& bad : {std::vector<std::string>{"--number"},
                                              {"--number", "100"},
                                              {"--numbers", "1"},
                                              {"--flag", "--other"}}) {
    SCOPED_TRACE(bad[0]);
    EXPECT_FALSE(Read(bad).ok);
  }
}

TEST(ToolOptionHelp, OneLinePerOptionWrappedUnderItsColumn) {
  // Never set or read: the readers in the table only need addresses to be built with.
  long long n;
  bool flag;
  // The middle row is the widest and sets the column for all: an indent of 2, 19 characters of
  // name and value, and a gap of 2 put the texts after 23 characters. Its first line then ends at
  // 79, and the next word would take it to 84. The flag has a null value name and shows none.
  const OptionTable table = {
      {"--n", "N", "short", DecimalInto(0, 1, &n)},
      {"--longer-name", "VALUE",
       "a help text long enough that it must go on over a second line of the help, at the "
       "column where the first began",
       DecimalInto(0, 1, &n)},
      {"--flag", nullptr, "a flag", FlagValue(&flag)},
  };
  const std::string help = OptionsHelp(table);
  EXPECT_EQ(help,
            "  --n N                short\n"
            "  --longer-name VALUE  a help text long enough that it must go on over a second\n"
            "                       line of the help, at the column where the first began\n"
            "  --flag               a flag\n");
}

}  // namespace
