// Opening the program's input files (pictures, the module) without ever
// waiting on one: only a regular file is opened, and the test is made on a
// descriptor opened non-blocking, so a FIFO with no writer, a device, a
// socket or a directory is refused at once instead of hanging the program.
#pragma once
#include <sys/stat.h>

#include <cstdio>

// A descriptor for reading `path` and its status, or -1 with errno: ENOENT
// when it does not exist, EINVAL when it is not a regular file.
int OpenRegularFile(const char* path, struct stat* info);
// The same as a stream for reading, or null.
std::FILE* OpenRegularStream(const char* path);
