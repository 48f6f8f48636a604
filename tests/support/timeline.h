// Reading demo-tool's timeline: one line a step, STEP "NAME" FIRST LAST
// FRAMES, after the show's own output.
#pragma once
#include <string>
#include <vector>

struct TimelineStep {
  int step = 0;
  std::string name;
  long long first = -1, last = -1;  // refreshes on screen; -1 ("-"): nothing shown
  long long frames = 0;             // frames the step presented
};

// The timeline's lines in the order printed; lines of another shape are
// passed over.
std::vector<TimelineStep> ParseTimeline(const std::string& out);
