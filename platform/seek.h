// The viewer's seek. The show is deterministic, so any moment of it is
// reached by running it: a seek runs the show on in virtual time, unseen and
// unheard, as fast as the machine allows, until the target refresh, and the
// backend carries on in real time from there with the music positioned at
// the same moment. A target behind the show's position starts the show
// again: the step in progress runs out unseen, then the show begins anew
// from the machine's state at its start. The core never sees the seek; it
// only waits, and its waits take no time while the seek runs.
#pragma once
#include <cstdint>
#include <string>

constexpr int64_t kRefreshesPerSkip = 700;  // Right and Left: ten seconds

// Where to go: a refresh of the show, or the first refresh at which a step
// of the show is visible.
struct SeekTarget {
  int64_t refresh = 0;  // when `step` is 0
  int step = 0;
};

enum class SeekMove { kForward, kBack, kNextStep, kPreviousStep, kStart };

// What the program tells the platform about its show.
struct SeekShow {
  int stepCount = 0;
  int (*visibleStep)() = nullptr;               // the step on screen, 0 before the first
  const char* (*stepName)(int step) = nullptr;  // 1 to stepCount
  int (*runningStep)() = nullptr;               // the step whose frames are drawn now
};

// What the backend running the show offers the seek.
struct SeekHost {
  uint32_t startTicks = 0;                    // BIOS ticks at refresh 0
  void (*resume)(int64_t refresh) = nullptr;  // the seek ended: the clock goes on from `refresh`
  void (*pump)() = nullptr;  // called at every refresh of a seek: the window's events
};

void SeekSetShow(const SeekShow& show);
void SeekAttach(const SeekHost& host);  // by the backend when its screen opens
// The music at refresh R of the show, as if it had played from the start:
// called at the end of a seek, before the clock goes on.
void SeekSetMusic(void (*positionMusic)(int64_t refresh));

// Starts a seek from refresh `now` of the show (0 before the show), or
// retargets the one running. A target behind the show starts it again.
void SeekTo(SeekTarget target, int64_t now);
// The viewer's keys, relative to the refresh the viewer sees (`shown`) or,
// while a seek runs, to where it is going; `now` as for SeekTo.
void SeekBy(SeekMove move, int64_t now, int64_t shown);

bool SeekRunning();  // from any thread

// Whether a frame the show draws now goes unseen: a seek is still more than
// a few refreshes before its landing, or in a step before the one it lands
// in, or runs out a step before a rewind; or the whole run is unseen. The
// scenes then leave out their fills and keep only what later frames build
// on, so the frames the landing shows are drawn as ever.
bool DrawingUnseen();
// A run whose pictures nobody looks at, such as one that only counts its
// refreshes: every frame of it goes unseen.
void SeekSetRunUnseen(bool unseen);
int64_t SeekRefresh();  // the show's refresh while a seek runs

// The platform's waits while a seek runs: false when no seek runs, or when
// this wait reached the target and the backend takes over from here.
bool SeekWaitRetrace();
bool SeekReadTicks(bool repeated, uint32_t* ticks);
void SeekSetRefreshCallback(void (*callback)());
void SeekScreenCloses();  // the show has ended  // the show's timer, fired at every refresh

// The show is to start again (PlatformRewindShow); SeekRewound: it has, at
// refresh 0 with FrameCounter 0.
bool SeekRewindPending();
void SeekRewound();

// The first refresh at which each step was visible during seeks: -1 for a
// step not reached.
int64_t SeekStepFirstRefresh(int step);

// "boat on water, 0:12.3": the step visible at the show's position and the
// time of `refresh` as minutes, seconds and tenths.
std::string SeekPlaceNote(int64_t refresh);
// "seeking: boat on water, 0:12.3", where a running seek has come.
std::string SeekProgressNote();
std::string SeekTimeText(int64_t refresh);
// How far into the show's steps the step visible now lies: step k of n is
// k / n, 0 before the first.
double SeekStepFraction();
// A target as the command line gives it: a refresh ("1234") or a time
// ("1:23.5", "83.5s"). False when the text is neither.
bool SeekParseTime(const char* text, int64_t* refresh);
