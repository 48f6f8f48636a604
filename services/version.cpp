/*
 * Gives callers the DEMO_VERSION macro's text through one function.
 */
#include "services/version.h"

const char* ProgramVersion() { return DEMO_VERSION; }
