// The song: sections timed to the show's steps, composed bar by bar into
// a 10-channel module.
#pragma once
#include <string>
#include <vector>

#include "tools/musicgen/xm_module.h"

// 70 refreshes per second; at speed 6 a row lasts 1050 / BPM refreshes.
inline constexpr int kRefreshesPerSecond = 70;
inline constexpr int kSongSpeed = 6;
inline constexpr int kSongChannels = 10;
// The show's audio: 44100 Hz, 630 stereo frames per refresh.
inline constexpr int kFramesPerRefresh = 630;

// Where a section of the song begins in the module and in the show.
struct SectionMark {
  std::string name;
  int showStep = 0;      // the show step it opens (1..13), 0 for a phase inside one
  int startRefresh = 0;  // the show step's (or phase's) first refresh
  int firstOrder = 0;    // the order that begins the section
  unsigned scale = 0;    // bit p set: pitch class p (0 = C) is in the section's key
};

struct Song {
  XmModule module;
  std::vector<SectionMark> sections;  // in playing order; the last is the outro
  int showEndRefresh = 0;             // the refresh at which the show is over
};

Song ComposeSong();

// The opening theme's head: the motif the song comes back to, on the lead
// channel, in whatever key the section is in.
inline constexpr const char* kHookHead = "E5:2 A5:2 C6:3 B5:3";

// A show step's span of the music: from the section that opens it to the
// next section that opens a step (or the show's end).
struct ShowStepSpan {
  int showStep = 0;
  std::string name;  // the opening section's
  int startRefresh = 0, endRefresh = 0;
};
std::vector<ShowStepSpan> ShowStepSpans(const Song& song);
