// The generated pictures and module against the rules a data folder must
// keep, the same table demo-tool check-data reports from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "services/file_names.h"
#include "tests/support/process.h"
#include "tests/support/timeline.h"
#include "tools/datacheck/data_check.h"

namespace {

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

TEST(DataRules, TheGeneratedPicturesKeepEveryRule) {
  SetFileNameFolder(DEMO_DATA_DIR);
  EXPECT_EQ(Joined(CheckPictures()), "");
}

TEST(DataRules, TheGeneratedModuleOutlastsTheShow) {
  const std::vector<TimelineStep> steps = ParseTimeline(RunDemoTool({"timeline"}).out);
  ASSERT_FALSE(steps.empty());
  SetFileNameFolder(DEMO_DATA_DIR);
  EXPECT_EQ(Joined(CheckModule((steps.back().last + 1) * 1000 / 70)), "");
}

}  // namespace
