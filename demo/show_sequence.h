// The fixed order of the show: seven slides and six scenes.
#pragma once
#include <cstdint>

constexpr int kShowStepCount = 13;
constexpr int32_t kSlideTicks = 95;  // BIOS ticks, about 5.2 seconds

struct ShowStep {
  const char* name;   // what the tools print and parse: "boat on water", "slide virvel"
  const char* slide;  // picture file of a slide, or null
  void (*scene)();    // scene routine, or null
  const char* title;  // what a viewer reads: "Into the whirl", "End card"
};

extern const ShowStep ShowSteps[kShowStepCount];

// What the tools watch: the step in progress (1 to 13, 0 before the show),
// and the frame-band copies and presented frames counted when it began.
extern int CurrentShowStep;
extern uint32_t StepFirstCopy;
extern uint32_t StepFramesAtStart[kShowStepCount + 1];
extern uint32_t StepFramesAtEnd[kShowStepCount + 1];

// The steps to play, bit i for step i + 1: all of them in the show; the tools
// may play a few alone to look at one scene.
extern uint32_t ShowStepMask;

// The step whose picture is on screen: the one in progress once it has shown
// something, else the one before it (0 before the first).
int VisibleShowStep();

void ShowSequence();
