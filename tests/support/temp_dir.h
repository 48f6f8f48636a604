// A fresh directory for one test, removed with its contents afterwards.
#pragma once
#include <string>

struct TempDir {
  std::string path;
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  void Write(const std::string& name, const std::string& bytes) const;  // name relative to path
};

// Writes `bytes` as `dir`/`name`, making the folders on the way.
void WriteFileUnder(const std::string& dir, const std::string& name, const std::string& bytes);
// The whole contents of a file; empty when it cannot be read.
std::string ReadFileBytes(const std::string& path);

// Copies the build's generated data (PICS and the module) into `dir`.
void CopyShowData(const std::string& dir);
