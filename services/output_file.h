// Files the programs write for the user (pictures, recordings, videos, the
// settings file): each is written under a temporary name beside its target
// and renamed into place only once complete, so a failed or cut-short write
// never leaves a partial file, nor spoils one that was there before. The
// temporary name is a fresh one (mkstemp), so two programs writing the same
// target never share it.
// A target that exists and is not a regular file (/dev/null, a terminal, a
// FIFO) is written in place; a symbolic link is followed, and the file it
// names replaced, with the permissions it had. A link to nothing or a loop
// of links is refused.
// A fresh output (OutputOpenFresh) is for names the program makes up in a
// folder others may write to: it never replaces, follows or writes into
// anything that holds its name.
#pragma once
#include <cstdio>
#include <string>

struct OutputFile {
  std::FILE* file = nullptr;
  std::string path;       // the target, symbolic links followed; once committed, the name used
  std::string temporary;  // where the bytes go until committed; empty when in place
  bool fresh = false;     // committed under a name nothing holds yet
};

// Opens `path` for writing (binary). The temporary name keeps the target's
// extension, for writers that go by it. False with errno when it cannot be
// created (ENOENT for a link to nothing, ELOOP for a loop of links).
bool OutputOpen(OutputFile* out, const std::string& path);
// The same for a file that is to get `path`'s name, or when something holds
// it, "name-1.ext", "name-2.ext", ...: the first that is free when committed.
bool OutputOpenFresh(OutputFile* out, const std::string& path);
// Flushes and closes the file, then moves it into place. False with errno
// when a write, the close or the rename failed; nothing is left behind then.
// A file already closed by its writer (file == nullptr) is only moved.
bool OutputCommit(OutputFile* out);
// Closes and removes what was written; the target stays as it was.
void OutputDiscard(OutputFile* out);
