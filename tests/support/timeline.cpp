/*
 * Splits each line at its outermost quotes, then reads the step number before them and three
 * fields after.
 */
#include "tests/support/timeline.h"

#include <sstream>

std::vector<TimelineStep> ParseTimeline(const std::string& out) {
  std::vector<TimelineStep> steps;
  std::istringstream lines(out);
  for (std::string line; std::getline(lines, line);) {
    // Searching from both ends lets a name contain quotes; a lone quote gives close == open.
    const size_t open = line.find('"'), close = line.rfind('"');
    if (open == std::string::npos || close == open) continue;
    TimelineStep s;
    std::istringstream head(line.substr(0, open)), tail(line.substr(close + 1));
    std::string first, last;
    if (!(head >> s.step) || !(tail >> first >> last >> s.frames)) continue;
    s.name = line.substr(open + 1, close - open - 1);
    s.first = first == "-" ? -1 : std::stoll(first);
    s.last = last == "-" ? -1 : std::stoll(last);
    steps.push_back(s);
  }
  return steps;
}
