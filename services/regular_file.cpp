#include "services/regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

int OpenRegularFile(const char* path, struct stat* info) {
  // Non-blocking, so that opening a FIFO returns at once; a regular file
  // then reads as it always does.
  int fd = open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) return -1;
  if (fstat(fd, info) != 0 || !S_ISREG(info->st_mode)) {
    close(fd);
    errno = EINVAL;
    return -1;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

std::FILE* OpenRegularStream(const char* path) {
  struct stat info;
  int fd = OpenRegularFile(path, &info);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "rb");
  if (file == nullptr) close(fd);
  return file;
}
