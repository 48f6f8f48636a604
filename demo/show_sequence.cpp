/*
 * Plays the show's steps in table order, running a picture or a scene routine for each step the
 * mask selects. Before a step runs, the loop records its number and the current frame counters;
 * the seek code gets callbacks that read this state. A rewind starts the loop over.
 */
#include "demo/show_sequence.h"

#include "image/slides.h"
#include "platform/seek.h"
#include "platform/timing.h"
#include "scenes/scenes.h"
#include "video/video.h"

const ShowStep ShowSteps[kShowStepCount] = {
    {"slide begin", "PICS\\begin.pcx", nullptr, "Title"},
    {"slide cover2", "PICS\\cover2.pcx", nullptr, "Cover"},
    {"boat on water", nullptr, BoatOnWater, "Boat on water"},
    {"slide virvel", "PICS\\virvel.pcx", nullptr, "Into the whirl"},
    {"boat over polar pattern", nullptr, BoatOverPattern, "Over the whirlpool"},
    {"boat and bubbles", nullptr, BoatAndBubbles, "Boat and bubbles"},
    {"credits vortex", nullptr, CreditsVortex, "Credits"},
    {"slide sudden", "PICS\\sudden.pcx", nullptr, "Squall"},
    {"slide spott", "PICS\\spott.pcx", nullptr, "Night watch"},
    {"slide secret2", "PICS\\secret2.pcx", nullptr, "The secret cove"},
    {"mosaic and swirl", nullptr, MosaicSwirl, "Lighthouse mosaic"},
    {"greetings dome", nullptr, GreetingsDome, "Greetings"},
    {"slide slut", "PICS\\slut.pcx", nullptr, "End card"},
};

int CurrentShowStep = 0;
uint32_t StepFirstCopy = 0;
// Indexed by step number from 1, hence the extra slot; a replayed step overwrites its earlier
// counts.
uint32_t StepFramesAtStart[kShowStepCount + 1];
uint32_t StepFramesAtEnd[kShowStepCount + 1];
// Thirteen low bits set: (1 << 13) - 1 = 0x1FFF.
uint32_t ShowStepMask = (1u << kShowStepCount) - 1;

int VisibleShowStep() {
  if (CurrentShowStep > 0 && FrameBandCopies == StepFirstCopy) return CurrentShowStep - 1;
  return CurrentShowStep;
}

namespace {

// Takes 1 to kShowStepCount; 0, the value before the show, would index ahead of the table.
const char* StepName(int step) { return ShowSteps[step - 1].title; }
int RunningStep() { return CurrentShowStep; }

}  // namespace

// Each slide or scene returns when its time is up; nothing runs between them
// but the viewer's return to the start.
void ShowSequence() {
  SeekSetShow({kShowStepCount, VisibleShowStep, StepName, RunningStep});
  PlatformShowBegins();
  for (int i = 0; i < kShowStepCount; ++i) {
    const ShowStep& step = ShowSteps[i];
    if ((ShowStepMask & (1u << i)) == 0) continue;
    CurrentShowStep = i + 1;
    // Must be taken before the step draws, since VisibleShowStep reads an unchanged count as
    // nothing shown yet.
    StepFirstCopy = FrameBandCopies;
    StepFramesAtStart[i + 1] = PresentedFrames;
    if (step.slide) ShowPicture(step.slide, kSlideTicks);
    if (step.scene) step.scene();
    StepFramesAtEnd[i + 1] = PresentedFrames;
    // The loop's ++i turns -1 into 0, the first step.
    if (PlatformRewindShow()) i = -1;
  }
}
