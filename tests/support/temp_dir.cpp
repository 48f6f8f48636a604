#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "demo-test-XXXXXX").string();
  path = mkdtemp(pattern.data()) ? pattern : std::string();
}

TempDir::~TempDir() {
  std::error_code ignored;
  if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  auto file = std::filesystem::path(path) / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

void CopyShowData(const std::string& dir) {
  std::error_code ignored;
  std::filesystem::copy(DEMO_DATA_DIR_FOR_TESTS, dir,
                        std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
                        ignored);
}
