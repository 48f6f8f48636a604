// The committed mesh sources must be what the generator writes today, so a
// model change cannot be forgotten and the tables are never edited by hand.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/process.h"
#include "tests/support/temp_dir.h"

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

TEST(Meshgen, WritesTheCommittedMeshSources) {
  TempDir dir;
  const ProcessResult result = RunProcess({BinaryPath("meshgen"), dir.path});
  ASSERT_EQ(result.exitCode, 0) << result.err;
  for (const char* name : {"dome_mesh.cpp", "boat_meshes.cpp"}) {
    const std::string committed = ReadFile(std::string(DEMO_SOURCE_DIR) + "/engine3d/" + name);
    ASSERT_FALSE(committed.empty()) << name;
    EXPECT_TRUE(ReadFile(dir.path + "/" + name) == committed)
        << name << " differs from meshgen's output";
  }
}

TEST(Meshgen, RefusesAMissingDirectory) {
  EXPECT_EQ(RunProcess({BinaryPath("meshgen")}).exitCode, 2);
  EXPECT_EQ(RunProcess({BinaryPath("meshgen"), "/nonexistent/engine3d"}).exitCode, 1);
}

}  // namespace
