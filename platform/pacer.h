// The real-time rules of a backend that plays the show on a real clock, the
// window and the page alike. Refresh k begins k / 70 s after refresh 0, less
// the time the viewer paused. A retrace wait shows the screen once and
// returns when the next refresh begins that has not begun yet, and never
// before the one after the last wait: a frame that comes late skips the
// refreshes it missed. The BIOS ticks and the refresh timer follow the same
// clock. A seek starts from the refresh the show is in, and the clock goes
// on from where it arrived. The host supplies only time, sleep, drawing and
// its events.
#pragma once
#include <cstdint>
#include <string>

#include "platform/seek.h"

// The refresh timer's callback runs this long (ns) before its refresh, so
// that a frame loop waiting for that retrace already sees the new count.
constexpr int64_t kPacerTimerLead = 500000;

struct PacerHost {
  int64_t (*now)() = nullptr;                  // nanoseconds on the host's steady clock
  void (*sleepUntil)(int64_t ns) = nullptr;    // gives the host its turn, until then at most
  int64_t sleepSlice = 0;                      // the longest sleep between pumps; 0: no limit
  void (*present)(int64_t refresh) = nullptr;  // shows screen memory as that refresh's picture
  void (*pump)() = nullptr;  // the host's events: keys, the viewer's pause, a seek asked for
  void (*note)(const std::string& text, bool seeking) = nullptr;  // a seek's progress, arrival
  // A host that fires the refresh timer from a thread of its own starts and
  // stops it here (stop returns the first refresh whose callback has not
  // run, -1 when none ran); without them the waits run it.
  void (*startTimer)(void (*callback)()) = nullptr;
  int64_t (*stopTimer)() = nullptr;
};

// The backend's host, from the start: the refresh timer and the waits run
// before any screen opens too.
void PacerUse(const PacerHost& host);
// At the screen's opening: refresh 0 begins now. Attaches the seek too.
void PacerOpen(uint32_t startTicks);
void PacerClose();

// True while the show plays on the real clock: a screen open and no seek
// running it on unseen. From any thread.
bool PacerInRealTime();
int64_t PacerRefresh();               // the refresh in progress; from any thread
int64_t PacerRefreshTime(int64_t k);  // when refresh k begins, host nanoseconds; any thread
bool PacerClockPaused();              // any thread
// While paused the clock stands still; on resume every later refresh begins
// as much later as the pause lasted.
void PacerPause();
void PacerResume();

// The backend's services to the core.
void PacerWaitRetrace();
uint32_t PacerReadTicks(bool repeated);
void PacerStartRefreshTimer(void (*callback)());
void PacerStopRefreshTimer();
// Sleeps `ns`, keeping the host's events going; a seek asked for ends it.
void PacerSleepFor(int64_t ns);

// The viewer's seek keys and timeline: a move, or a target when given.
void PacerSeek(SeekMove move, const SeekTarget* target = nullptr);
