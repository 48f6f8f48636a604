// File names of the program ("PICS\begin.pcx", "pics\mat1.pcx", "treo2.xm"):
// relative to the current directory, backslash-separated, written in mixed
// case. On a case-sensitive file system each component is looked up without
// regard to case.
#pragma once
#include <string>

// Turns `name` into a path that exists. Each component is matched in the
// directory reached so far: the exact name first, else the first name in
// byte order that equals it without regard to ASCII case; all but the last
// component name directories, the last one something that is not a
// directory. Refuses empty, absolute and drive names, empty components and
// "..". False when the name does not resolve.
bool ResolveFileName(const char* name, std::string* path);

// The folder the names are relative to: "." (the current folder) unless the
// program found the show's files elsewhere.
void SetFileNameFolder(const std::string& folder);
