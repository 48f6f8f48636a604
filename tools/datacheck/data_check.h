// The checks of a data folder against the rules of data_rules.h: one
// finding per fault, as "FILE: what is wrong, and what the show needs".
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// File names are resolved in the folder SetFileNameFolder named.
std::vector<std::string> CheckPictures();

// The module must load, be whole, and play for at least `showMs`
// milliseconds before its song loops.
std::vector<std::string> CheckModule(int64_t showMs);

// "PICS\\boattxt.pcx" as a user sees it in a folder: "PICS/boattxt.pcx".
std::string ShownName(const char* name);
