/*
 * Opens, commits or discards an output file, with `temporary` as the state that tells the routes
 * apart: filled, a rename or unlink is still due; empty, the target is written directly or nothing
 * is pending. OutputOpen resolves a link before it tests the target and names the temporary file,
 * so both steps work on the resolved path. After a successful open the caller ends with
 * OutputCommit or OutputDiscard; both leave the struct idle, so a discard after a commit does
 * nothing.
 */
#include "platform/output_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

namespace {

bool WritesInPlace(const std::string& path) {
  struct stat info;
  return stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

// "dir/.name-XXXXXX.ext" for "dir/name.ext": hidden, and on the same file
// system as the target, so the rename is atomic.
std::string TemporaryPattern(const std::string& path, size_t* suffixLength) {
  size_t slash = path.rfind('/');
  std::string dir = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = base.rfind('.');
  // A leading dot starts no extension: ".profile" has none, while "shot.png" has ".png", suffix
  // length 4, and becomes ".shot-XXXXXX.png".
  std::string ext = dot == std::string::npos || dot == 0 ? "" : base.substr(dot);
  *suffixLength = ext.size();
  return dir + "." + base.substr(0, base.size() - ext.size()) + "-XXXXXX" + ext;
}

// mkstemp makes the file private; the finished one gets what a plain
// creation would have given it.
void GivePlainPermissions(int fd) {
  // umask is read by setting it, hence the second call to put it back. With a mask of 022 the file
  // gets 0644.
  mode_t mask = umask(0);
  umask(mask);
  fchmod(fd, 0666 & ~mask);
}

// A symbolic link stays one: what it points to is replaced.
std::string Target(const std::string& path) {
  struct stat info;
  if (lstat(path.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return path;
  char* resolved = realpath(path.c_str(), nullptr);
  std::string target = resolved ? resolved : path;
  std::free(resolved);
  return target;
}

}  // namespace

bool OutputOpen(OutputFile* out, const std::string& requested) {
  *out = OutputFile{};
  const std::string path = Target(requested);
  out->path = path;
  if (WritesInPlace(path)) {
    out->file = std::fopen(path.c_str(), "wb");
    return out->file != nullptr;
  }
  size_t suffix = 0;
  std::string pattern = TemporaryPattern(path, &suffix);
  // mkstemps writes the chosen name over the X's, so it needs a writable, null-terminated buffer.
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  int fd = mkstemps(name.data(), static_cast<int>(suffix));
  if (fd < 0) return false;
  GivePlainPermissions(fd);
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

bool OutputCommit(OutputFile* out) {
  bool ok = true;
  if (out->file) {
    // ferror also catches a write that failed earlier, which a successful flush alone would not
    // show.
    bool flushed = std::fflush(out->file) == 0 && !std::ferror(out->file);
    int saved = errno;
    bool closed = std::fclose(out->file) == 0;
    if (!flushed) errno = saved;
    out->file = nullptr;
    ok = flushed && closed;
  }
  if (ok && !out->temporary.empty())
    ok = std::rename(out->temporary.c_str(), out->path.c_str()) == 0;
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
