// Reads back what the analysis needs of an Extended Module: the header's
// playing fields, the order table and every pattern's cells. Instruments are
// left out; the module's problem check has already vouched for them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tools/musicgen/xm_module.h"

struct XmReading {
  std::string problem;  // empty when the file was read
  XmModule module;      // without instruments
};

XmReading ReadXm(const std::vector<uint8_t>& bytes);
