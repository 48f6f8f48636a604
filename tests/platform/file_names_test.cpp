// The program's backslash-separated, mixed-case file names on a file system
// that tells case apart.
#include "services/file_names.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/support/case_name.h"
#include "tests/support/temp_dir.h"

namespace {

struct NameCase {
  const char* name;
  const char* path;  // what it resolves to, or nullptr when it does not
};

class FileNames : public testing::TestWithParam<NameCase> {
 protected:
  static void SetUpTestSuite() {
    dir = new TempDir;
    for (const char* file : {"PICS/begin.pcx", "PICS/Mat1.PCX", "PICS/kors.pcx", "PICS/KORS.pcx",
                             "pics/only.pcx", "treo2.xm"})
      dir->Write(file, "x");
  }
  static void TearDownTestSuite() {
    delete dir;
    dir = nullptr;
  }
  void SetUp() override {
    saved = std::filesystem::current_path();
    std::filesystem::current_path(dir->path);
  }
  void TearDown() override { std::filesystem::current_path(saved); }
  static TempDir* dir;
  std::filesystem::path saved;
};

TempDir* FileNames::dir = nullptr;

// The name itself, spelt for a test name: '/' as "_slash_", every other
// separator or dot as '_'.
std::string TestNameOf(const std::string& name) {
  if (name.empty()) return "empty";
  std::string spelt;
  for (char c : name) spelt += c == '/' ? std::string("_slash_") : std::string(1, c);
  return CaseName(spelt);
}

TEST_P(FileNames, ResolveComponentByComponent) {
  const NameCase& c = GetParam();
  std::string path = "unchanged";
  const bool resolved = ResolveFileName(c.name, &path);
  EXPECT_EQ(resolved, c.path != nullptr);
  EXPECT_EQ(path, c.path ? c.path : "unchanged");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FileNames,
    testing::Values(
        NameCase{"PICS\\begin.pcx", "PICS/begin.pcx"}, NameCase{"PICS\\mat1.pcx", "PICS/Mat1.PCX"},
        NameCase{"pics\\mat1.pcx", nullptr},  // the exact "pics" is taken; it has no mat1
        NameCase{"PICs\\BEGIN.PCX", "PICS/begin.pcx"}, NameCase{"TREO2.XM", "treo2.xm"},
        NameCase{"PICS\\kors.pcx", "PICS/kors.pcx"},  // the exact name first
        NameCase{"PICS\\Kors.pcx", "PICS/KORS.pcx"},  // else the first in byte order
        NameCase{"Pics\\only.pcx", nullptr},          // "PICS" sorts first and has no such file
        NameCase{"pics\\only.pcx", "pics/only.pcx"}, NameCase{"PICS/begin.pcx", "PICS/begin.pcx"},
        NameCase{".\\PICS\\begin.pcx", "./PICS/begin.pcx"}, NameCase{"PICS\\missing.pcx", nullptr},
        NameCase{"PICS", nullptr},                // a directory is not a file
        NameCase{"PICS\\begin.pcx\\x", nullptr},  // nor a file a directory
        NameCase{"PICS\\\\begin.pcx", nullptr}, NameCase{"PICS\\..\\PICS\\begin.pcx", nullptr},
        NameCase{"..\\treo2.xm", nullptr}, NameCase{"\\treo2.xm", nullptr},
        NameCase{"/treo2.xm", nullptr}, NameCase{"C:\\treo2.xm", nullptr}, NameCase{"", nullptr}),
    [](const auto& info) { return TestNameOf(info.param.name); });

}  // namespace
