#include "services/output_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

// The most names a fresh output tries: name.ext, name-1.ext, ... name-999.ext.
constexpr int kFreshNames = 1000;

bool WritesInPlace(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

// "dir/" and "name", ".ext" of "dir/name.ext".
struct NameParts {
  std::string dir, stem, ext;
};

NameParts Split(const std::string& path) {
  size_t slash = path.rfind('/');
  NameParts parts;
  parts.dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = base.rfind('.');
  parts.ext = dot == std::string::npos || dot == 0 ? "" : base.substr(dot);
  parts.stem = base.substr(0, base.size() - parts.ext.size());
  return parts;
}

// "dir/.name-XXXXXX.ext" for "dir/name.ext": hidden, and on the same file
// system as the target, so the rename is atomic.
std::string TemporaryPattern(const std::string& path) {
  NameParts parts = Split(path);
  return parts.dir + "." + parts.stem + "-XXXXXX" + parts.ext;
}

// "dir/name-3.ext" for try 3.
std::string FreshName(const std::string& path, int n) {
  if (n == 0) return path;
  NameParts parts = Split(path);
  return parts.dir + parts.stem + "-" + std::to_string(n) + parts.ext;
}

// mkstemp makes the file private; the finished one gets what the file it
// replaces had, else what a plain creation would have given it.
void GivePermissions(int fd, const std::string& target) {
  struct stat info;
  if (!target.empty() && stat(target.c_str(), &info) == 0 && S_ISREG(info.st_mode)) {
    fchmod(fd, info.st_mode & 07777);
    return;
  }
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
}

// A symbolic link stays one: what it points to is replaced. False with
// errno for a link that leads nowhere.
bool Target(const std::string& path, std::string* target) {
  struct stat info;
  *target = path;
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
  if (stat(path.c_str(), &info) != 0) return false;
  char* resolved = realpath(path.c_str(), nullptr);
  if (resolved == nullptr) return false;
  *target = resolved;
  std::free(resolved);
  return true;
}

bool OpenTemporary(OutputFile* out, const std::string& path, const std::string& permissionsOf) {
  std::string pattern = TemporaryPattern(path);
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = mkstemps(name.data(), static_cast<int>(Split(path).ext.size()));
  if (fd < 0) return false;
  GivePermissions(fd, permissionsOf);
  out->temporary = name.data();
  out->file = fdopen(fd, "wb");
  if (out->file == nullptr) {
    int saved = errno;
    close(fd);
    unlink(out->temporary.c_str());
    out->temporary.clear();
    errno = saved;
    return false;
  }
  return true;
}

// rename() that fails with EEXIST instead of replacing, where the C library has it.
int RenameNoReplace(const char* from, const char* to) {
#ifdef RENAME_NOREPLACE
  return renameat2(AT_FDCWD, from, AT_FDCWD, to, RENAME_NOREPLACE);
#else
  (void)from;
  (void)to;
  errno = ENOSYS;
  return -1;
#endif
}

// The finished file under the first name of `out->path`'s that nothing
// holds. Neither call replaces what is there, nor follows a link there; a
// file system without the no-replace rename takes a hard link instead.
bool MoveToFreshName(OutputFile* out) {
  for (int n = 0; n < kFreshNames; ++n) {
    const std::string name = FreshName(out->path, n);
    int moved = RenameNoReplace(out->temporary.c_str(), name.c_str());
    if (moved != 0 && errno != EEXIST) {
      moved = link(out->temporary.c_str(), name.c_str());
      if (moved == 0) unlink(out->temporary.c_str());
    }
    if (moved == 0) {
      out->path = name;
      return true;
    }
    if (errno != EEXIST) return false;
  }
  errno = EEXIST;
  return false;
}

}  // namespace

bool OutputOpen(OutputFile* out, const std::string& requested) {
  *out = OutputFile{};
  std::string path;
  if (!Target(requested, &path)) return false;
  out->path = path;
  if (WritesInPlace(path)) {
    out->file = std::fopen(path.c_str(), "wb");
    return out->file != nullptr;
  }
  return OpenTemporary(out, path, path);
}

bool OutputOpenFresh(OutputFile* out, const std::string& path) {
  *out = OutputFile{};
  out->path = path;
  out->fresh = true;
  return OpenTemporary(out, path, "");
}

bool OutputCommit(OutputFile* out) {
  bool ok = true;
  if (out->file) {
    bool flushed = std::fflush(out->file) == 0 && !std::ferror(out->file);
    int saved = errno;
    bool closed = std::fclose(out->file) == 0;
    if (!flushed) errno = saved;
    out->file = nullptr;
    ok = flushed && closed;
  }
  if (ok && !out->temporary.empty())
    ok = out->fresh ? MoveToFreshName(out)
                    : std::rename(out->temporary.c_str(), out->path.c_str()) == 0;
  if (!ok && !out->temporary.empty()) {
    int saved = errno;
    unlink(out->temporary.c_str());
    errno = saved;
  }
  out->temporary.clear();
  return ok;
}

void OutputDiscard(OutputFile* out) {
  if (out->file) std::fclose(out->file);
  out->file = nullptr;
  if (!out->temporary.empty()) unlink(out->temporary.c_str());
  out->temporary.clear();
}
