// Files the programs write for the user (pictures, recordings, videos): each
// is written under a temporary name beside its target and renamed into place
// only once complete, so a failed or cut-short write never leaves a partial
// file, nor spoils one that was there before. A target that exists and is not
// a regular file (/dev/null, a terminal, a FIFO) is written in place; a
// symbolic link is followed, and the file it names replaced.
#pragma once
#include <cstdio>
#include <string>

struct OutputFile {
  std::FILE* file = nullptr;
  std::string path;       // the target, symbolic links followed
  std::string temporary;  // where the bytes go until committed; empty when in place
};

// Opens `path` for writing (binary). The temporary name keeps the target's
// extension, for writers that go by it. False with errno when it cannot be created.
bool OutputOpen(OutputFile* out, const std::string& path);
// Flushes and closes the file, then moves it into place. False with errno
// when a write, the close or the rename failed; nothing is left behind then.
// A file already closed by its writer (file == nullptr) is only moved.
bool OutputCommit(OutputFile* out);
// Closes and removes what was written; the target stays as it was.
void OutputDiscard(OutputFile* out);
