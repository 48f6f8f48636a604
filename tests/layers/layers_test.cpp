// scripts/check-layers.sh on small trees of its own: a clean one passes, and
// each kind of breach fails with its message.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/case_name.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

using Files = std::vector<std::pair<std::string, std::string>>;

// `fault` is looked for as a part of the script's error output, so a tree may cause further
// messages without failing its case.
struct TreeCase {
  const char* description;
  Files files;
  const char* fault;  // in the script's message; empty: the tree is clean
};

// gtest finds this overload by argument-dependent lookup and prints the description for a
// parameter; without it, a failure would show the struct's raw bytes.
void PrintTo(const TreeCase& c, std::ostream* out) { *out << c.description; }

std::string Includes(const std::vector<std::string>& headers) {
  std::string text = "#pragma once\n";
  for (const std::string& header : headers) text += "#include \"" + header + "\"\n";
  return text;
}

// A loop of two files is expected in different words from a longer one, which is spelled out as a
// chain. The chain starts at the file whose path sorts first and does not repeat it at the end.
const TreeCase kTrees[] = {
    {"a clean tree",
     {{"platform/a.h", Includes({})}, {"video/b.h", Includes({"platform/a.h"})}},
     ""},
    {"an include up the layers",
     {{"platform/a.h", Includes({"video/b.h"})}, {"video/b.h", Includes({})}},
     "platform/a.h: includes \"video/b.h\" from the higher layer video/"},
    {"the machine reading the program's services",
     {{"platform/a.h", Includes({"services/b.h"})}, {"services/b.h", Includes({})}},
     "platform/a.h: includes \"services/b.h\" from the higher layer services/"},
    {"two files that include each other",
     {{"platform/a.h", Includes({"platform/b.h"})}, {"platform/b.h", Includes({"platform/a.h"})}},
     "platform/a and platform/b include each other's headers"},
    {"a loop of three files",
     {{"platform/a.h", Includes({"platform/b.h"})},
      {"platform/b.h", Includes({"platform/c.h"})},
      {"platform/c.h", Includes({"platform/a.h"})}},
     "an include loop: platform/a -> platform/b -> platform/c"},
    {"SDL outside its seam",
     {{"video/b.h", "#pragma once\n#include <SDL.h>\n"}},
     "video/b.h: includes <SDL.h> outside platform/sdl*"},
    {"libpng outside its one file",
     {{"video/b.h", "#pragma once\n#include <png.h>\n"}},
     "video/b.h: includes <png.h> outside services/png_write.cpp"},
    {"a loop that crosses folders",
     {{"services/a.h", Includes({"services/b.h"})},
      {"services/b.h", Includes({"video/c.h"})},
      {"video/c.h", Includes({"video/d.h"})},
      {"video/d.h", Includes({"services/a.h"})}},
     "an include loop: services/a -> services/b -> video/c -> video/d"},
};

class Trees : public testing::TestWithParam<TreeCase> {};

TEST_P(Trees, AreCheckedAsTheTreeIs) {
  TempDir tree;
  const std::string source = DEMO_SOURCE_DIR;
  // The folder has to exist before the copy, since `copy_file` creates no directories.
  std::filesystem::create_directories(tree.path + "/scripts");
  std::filesystem::copy_file(source + "/scripts/check-layers.sh",
                             tree.path + "/scripts/check-layers.sh");
  std::filesystem::copy_file(source + "/.clang-format", tree.path + "/.clang-format");
  for (const auto& [name, text] : GetParam().files) WriteFileUnder(tree.path, name, text);
  // The tree becomes a git repository of its own, but nothing is added or committed, so the script
  // meets its files untracked.
  ASSERT_EQ(RunProcess({"git", "init", "-q", tree.path}).exitCode, 0);
  const ProcessResult run = RunProcess({"bash", tree.path + "/scripts/check-layers.sh"});
  const std::string fault = GetParam().fault;
  if (fault.empty()) {
    EXPECT_EQ(run.exitCode, 0) << run.err;
  } else {
    // The code must be exactly 1: a run that breaks down otherwise, such as bash's 127 for a
    // command it can't find, doesn't pass for a breach found.
    EXPECT_EQ(run.exitCode, 1) << run.err;
    EXPECT_NE(run.err.find(fault), std::string::npos) << run.err;
  }
}

// gtest accepts only letters, digits and underscores in these names and refuses duplicates, so
// descriptions must still differ after CaseName.
INSTANTIATE_TEST_SUITE_P(Layers, Trees, testing::ValuesIn(kTrees),
                         [](const auto& info) { return CaseName(info.param.description); });

}  // namespace
