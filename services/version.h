// The program's version, as the build names it ("1.0.0").
#pragma once

const char* ProgramVersion();
