// demo-tool timeline: when each step of the show is on screen.
#include <cstdio>

#include "demo/show_sequence.h"
#include "tools/demo-tool/command.h"
#include "tools/demo-tool/virtual_run.h"
#include "video/video.h"

namespace {

int Timeline(int argc, char** argv);

const char* const kUsage =
    "usage: demo-tool timeline [RUN OPTIONS]\n\n"
    "Plays the show in virtual time and prints one line per step:\n"
    "STEP NAME FIRST LAST FRAMES: the first refresh at which the step's picture or\n"
    "first frame is visible, its last refresh, and the frames it presented.\n"
    "A step that never showed anything prints - for FIRST and LAST. Standard output holds\n"
    "only these lines; the program's own messages go to standard error.\n";

const ToolCommand kTimeline = {"timeline", "print the refreshes of every show step", kUsage,
                               Timeline};

struct StepSpan {
  long long first = -1;
  long long last = -1;
};

// Indexed by step number from 1, so slot 0 is unused. Shared at file scope because the capture
// callback fills it and PrintTimeline, called when the program ends, reads it.
StepSpan spans[kShowStepCount + 1];

int PrintTimeline(int code) {
  for (int s = 1; s <= kShowStepCount; ++s) {
    // An end count below the start count gives 0: with 0 and 500 the unsigned difference would
    // otherwise wrap to 4294966796.
    uint32_t frames =
        StepFramesAtEnd[s] >= StepFramesAtStart[s] ? StepFramesAtEnd[s] - StepFramesAtStart[s] : 0;
    if (spans[s].first < 0)
      std::fprintf(DataOut(), "%d \"%s\" - - %u\n", s, ShowSteps[s - 1].name, frames);
    else
      std::fprintf(DataOut(), "%d \"%s\" %lld %lld %u\n", s, ShowSteps[s - 1].name, spans[s].first,
                   spans[s].last, frames);
  }
  return code;
}

int Timeline(int argc, char** argv) {
  if (WantsHelp(argc, argv, kTimeline)) return 0;
  RunOptions options;
  std::vector<std::string> rest;
  if (!ParseRunOptions(argc, argv, &options, &rest) || !NoArgumentsLeft("timeline", rest)) return 2;
  options.config.capture = [](uint32_t refresh, const uint8_t*, const uint8_t*) {
    int s = CurrentShowStep;
    if (s < 1 || s > kShowStepCount) return;
    // A span opens only once the copy count has passed the step's own mark; earlier refreshes are
    // left out. If a step is current from refresh 100 to 250 and the count is first seen past the
    // mark at 104, its line shows 104 and 250. Coming back to a step later moves only its last
    // refresh.
    if (spans[s].first < 0 && FrameBandCopies > StepFirstCopy) spans[s].first = refresh;
    if (spans[s].first >= 0) spans[s].last = refresh;
  };
  options.dataOnStdout = true;
  return RunShow(options, PrintTimeline);
}

const bool registered = RegisterToolCommand(kTimeline);

}  // namespace
