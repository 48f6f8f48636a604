// demo-tool's arguments at their edges: numbers are decimal and within the
// range they can mean, and a refused argument is named with the reason.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "demo/show_sequence.h"
#include "tests/support/case_name.h"
#include "tests/support/process.h"

namespace {

// One command line, subcommand first, and the refusal it must draw. The exit code and the empty
// standard output are the same for every row, so the test holds them and the row does not.
struct RefusedCase {
  std::vector<std::string> args;
  std::string message;  // the whole first line of standard error
};

// Two wordings are told apart here. Digits beyond the range are "outside" it, as 4294967296 is by
// one, while text that is not all digits, such as 0x10 or -5, is "not a decimal number", so a
// minus sign is refused before any range is looked at. The rows about steps build their text from
// kShowStepCount and follow it when the show grows. A row's place in the table becomes part of its
// test's name, so a row put in the middle renames those after it.
const RefusedCase kRefused[] = {
    {{"hashes", "--keys", "27@4294967296"},
     "demo-tool hashes: bad --keys '27@4294967296': the refresh: 4294967296 is outside 0 to "
     "4294967295"},
    {{"hashes", "--keys", "256@1"},
     "demo-tool hashes: bad --keys '256@1': the key: 256 is outside 0 to 255 and not a key's name "
     "(esc, enter, space, pause, right, left, pgdn, pgup, home)"},
    {{"hashes", "--keys", "27@0x10"},
     "demo-tool hashes: bad --keys '27@0x10': the refresh: '0x10' is not a decimal number from 0 "
     "to 4294967295"},
    {{"hashes", "--steps", "5-3"},
     "demo-tool hashes: bad --steps '5-3': the range '5-3' runs backwards"},
    {{"timeline", "--steps", std::to_string(kShowStepCount + 1)},
     "demo-tool timeline: bad --steps '" + std::to_string(kShowStepCount + 1) + "': " +
         std::to_string(kShowStepCount + 1) + " is outside 1 to " + std::to_string(kShowStepCount)},
    {{"hashes", "--start-ticks", "-5"},
     "demo-tool hashes: bad --start-ticks '-5': '-5' is not a decimal number from 0 to 1573039"},
    {{"hashes", "--keys"}, "demo-tool hashes: --keys needs a value (SPEC)"},
    {{"hashes", "--start-at", "1:xx"},
     "demo-tool hashes: bad --start-at '1:xx': not a refresh or a time (1234, 1:23.5 or 83.5s)"},
    {{"run", "--threads", "9"}, "demo-tool run: bad --threads '9': 9 is outside 1 to 8"},
    {{"run", "--refresh"}, "demo-tool run: unknown option '--refresh'"},
    // What a terminal would act on is shown escaped, never passed through.
    {{"hashes", "--start-at", "1:\x1b[2J"},
     "demo-tool hashes: bad --start-at '1:\\e[2J': not a refresh or a time (1234, 1:23.5 or "
     "83.5s)"},
    {{"motion", "--from", "\x1b]0;x\a", "--to", "5"},
     "demo-tool motion: bad --from '\\e]0;x\\x07': '\\e]0;x\\x07' is not a decimal number "
     "from 0 to 4294967295"},
    {{"run", "--\x1b[31m"}, "demo-tool run: unknown option '--\\e[31m'"},
    {{"timeline", "extra"}, "demo-tool timeline: unexpected argument 'extra'"},
    {{"bench", "extra"}, "demo-tool bench: unexpected argument 'extra'"},
    {{"hashes", "garbage"}, "demo-tool hashes: unexpected argument 'garbage'"},
    {{"motion", "--step", "3", "extra"}, "demo-tool motion: unexpected argument 'extra'"},
    {{"motion", "--from", "-1", "--to", "5"},
     "demo-tool motion: bad --from '-1': '-1' is not a decimal number from 0 to 4294967295"},
    {{"motion", "--step", "3", "--strip"}, "demo-tool motion: --strip needs a value (FILE.png)"},
    {{"png", "1", "a.png", "b.png"}, "demo-tool png: unexpected argument 'b.png'"},
    {{"png", "-1", "a.png"},
     "demo-tool png: REFRESH: '-1' is not a decimal number from 0 to "
     "4294967295"},
    {{"export", "x.y4m", "--scale", "0"}, "demo-tool export: bad --scale '0': 0 is outside 1 to 8"},
    {{"export", "x.y4m", "--to", "-1"},
     "demo-tool export: bad --to '-1': '-1' is not a decimal number from 0 to 4294967295"},
    {{"export", "x.mp4", "--preset", "quick"},
     "demo-tool export: bad --preset 'quick': not one of ultrafast superfast veryfast faster fast "
     "medium slow slower veryslow"},
    {{"export", "x.webm", "--preset", "fast"},
     "demo-tool export: --preset is x264's, for .mp4 and .mkv, not .webm"},
    {{"export", "x.y4m", "--preset", "fast"},
     "demo-tool export: --preset and --crf are for encoded video, not .y4m"},
    {{"export", "x.mkv", "--crf", "60"},
     "demo-tool export: --crf takes 0 to 51 for .mp4 and .mkv, 0 to 63 for .webm"},
    {{"png", "1", "a.png", "--steps=x"},
     "demo-tool png: bad --steps 'x': 'x' is not a decimal number from 1 to " +
         std::to_string(kShowStepCount)},
    {{"export", "x.y4m", "--from", "5", "--to", "3"},
     "demo-tool export: --to 3 comes before --from 5"},
    {{"export", "--aspect"}, "demo-tool export: OUT, the file to write, is missing"},
    {{"export", "a.y4m", "b.y4m"}, "demo-tool export: unexpected argument 'b.y4m'"},
};

class RefusedArguments : public testing::TestWithParam<RefusedCase> {};

// Runs the tool once per row. The three checks are EXPECTs, so a wrong exit code does not hide a
// wrong message.
TEST_P(RefusedArguments, AreNamedWithTheReasonAndExitWithTwo) {
  ProcessResult r = RunDemoTool(GetParam().args);
  EXPECT_EQ(r.exitCode, 2);
  // Only the first line is compared, as more may follow it. With no newline at all, find gives
  // npos and substr takes the whole text, so a message without a line end is compared too.
  EXPECT_EQ(r.err.substr(0, r.err.find('\n')), GetParam().message) << r.err;
  // A refusal belongs on standard error alone: whoever reads the tool's output through a pipe must
  // not take it for a result.
  EXPECT_EQ(r.out, "");
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedArguments, testing::ValuesIn(kRefused),
                         [](const testing::TestParamInfo<RefusedCase>& info) {
                           // The arguments are joined with a space after each and the row's index
                           // put last, as in "run --refresh 9" for the tenth row. googletest wants
                           // names that are unique and free of punctuation. The index keeps apart
                           // two rows whose arguments differ only in signs that such a name cannot
                           // hold.
                           std::string name;
                           for (const std::string& arg : info.param.args) name += arg + " ";
                           return CaseName(name + std::to_string(info.index));
                         });

// A leading zero is a decimal digit like any other, not the sign of octal.
TEST(DecimalArguments, LeadingZerosDoNotChangeTheValue) {
  // Read as octal, 010 would be 8 and the key would come at refresh 8 without any complaint, so
  // the exit code alone would not show it. The output is therefore compared with that of a plain
  // 10.
  ProcessResult padded = RunDemoTool({"hashes", "--keys", "27@010"});
  ProcessResult plain = RunDemoTool({"hashes", "--keys", "27@10"});
  // The plain run must succeed first: two failed runs could both print nothing and would then
  // compare as equal.
  ASSERT_EQ(plain.exitCode, 0) << plain.err;
  EXPECT_EQ(padded.exitCode, 0) << padded.err;
  EXPECT_EQ(padded.out, plain.out);

  // The other way octal goes wrong: 9 is no octal digit, so 09 would be refused or cut to 0 rather
  // than quietly changed.
  ProcessResult step = RunDemoTool({"timeline", "--steps", "09"});
  ProcessResult nine = RunDemoTool({"timeline", "--steps", "9"});
  ASSERT_EQ(nine.exitCode, 0) << nine.err;
  EXPECT_EQ(step.exitCode, 0) << step.err;
  EXPECT_EQ(step.out, nine.out);
}

}  // namespace
