// Failures that tests can force, named in DEMO_INJECT_FAILURE: "display" (no
// display at all), "mode" (the screen cannot be set up), "zbuf",
// "backbuffer" and "object" (those allocations fail).
#pragma once

bool FailureInjected(const char* what);
