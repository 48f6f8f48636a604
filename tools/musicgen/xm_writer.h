// Writes an XmModule as a version 1.04 Extended Module file: header and
// order table, packed patterns, then each instrument with its sample headers
// and delta-coded sample data.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/musicgen/xm_module.h"

// Why the module cannot be written, or an empty string when it can.
std::string XmModuleProblem(const XmModule& module);

// The file's bytes; empty when XmModuleProblem reports something.
std::vector<uint8_t> WriteXm(const XmModule& module);

// The packed form of one cell as it appears in pattern data.
std::vector<uint8_t> PackXmCell(const XmCell& cell);

// Writes the bytes to path; false when the file cannot be written.
bool SaveFile(const std::string& path, const std::vector<uint8_t>& bytes);
