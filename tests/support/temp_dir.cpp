/*
 * Gives a test a scratch directory that lasts as long as its TempDir, with helpers to write, read
 * and copy files.
 */
#include "tests/support/temp_dir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

TempDir::TempDir() {
  // mkdtemp overwrites the X's in place, so it needs a writable string; on failure path stays
  // empty.
  std::string pattern = (std::filesystem::temp_directory_path() / "demo-test-XXXXXX").string();
  path = mkdtemp(pattern.data()) ? pattern : std::string();
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Errors go into a code because an exception leaving a destructor would end the test program.
  if (!path.empty()) std::filesystem::remove_all(path, ignored);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const {
  WriteFileUnder(path, name, bytes);
}

void WriteFileUnder(const std::string& dir, const std::string& name, const std::string& bytes) {
  auto file = std::filesystem::path(dir) / name;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << bytes;
}

std::string ReadFileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

void CopyShowData(const std::string& dir) {
  std::error_code ignored;
  std::filesystem::copy(
      DEMO_DATA_DIR_FOR_TESTS, dir,
      std::filesystem::copy_options::recursive | std::filesystem::copy_options::overwrite_existing,
      ignored);
}
