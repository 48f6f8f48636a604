// Names for parameterised cases: GoogleTest takes letters, digits and '_'.
#pragma once
#include <string>

// `text` with every other character made '_'.
std::string CaseName(std::string text);
