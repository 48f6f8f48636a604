// The seek's fast-forward: the virtual backend's rules of time (a retrace
// wait is one refresh, a tick read inside a wait loop is one refresh) on the
// show's own refresh count, with nothing captured and no sound rendered.
#include "platform/seek.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/clock.h"
#include "platform/machine.h"

namespace {

struct SeekState {
  SeekTarget target;
  bool rewind = false;  // the show starts again when its step in progress ends
  int64_t refresh = 0;  // the show's refresh while the seek runs
  SeekShow show;
  SeekHost host;
  void (*positionMusic)(int64_t) = nullptr;
  void (*refreshCallback)() = nullptr;
  std::vector<int64_t> stepFirst;  // by step, 1 to stepCount
};

SeekState seek;
std::atomic<bool> running{false};  // the audio thread reads it
bool runUnseen = false;

// The refreshes before a landing whose frames are drawn. The picture at the
// landing was drawn one refresh before it; the rest is a margin.
constexpr int64_t kDrawnBeforeLanding = 4;

int VisibleStep() { return seek.show.visibleStep ? seek.show.visibleStep() : 0; }

bool Behind(const SeekTarget& target, int64_t now) {
  if (target.step == 0) return target.refresh < now;
  return target.step <= VisibleStep();
}

bool Reached() {
  if (seek.target.step == 0) return seek.refresh >= seek.target.refresh;
  return VisibleStep() >= seek.target.step;
}

void NoteVisibleStep() {
  int step = VisibleStep();
  if (step >= 1 && step < static_cast<int>(seek.stepFirst.size()) && seek.stepFirst[step] < 0)
    seek.stepFirst[step] = seek.refresh;
}

// The music first, while the output still plays silence, then the clock.
void Finish() {
  if (seek.positionMusic) seek.positionMusic(seek.refresh);
  running.store(false);
  if (seek.host.resume) seek.host.resume(seek.refresh);
}

// Ends the refresh in progress, or reaches the target at it: the refresh
// whose picture the show would be showing now is the first one seen.
bool Advance() {
  if (!seek.rewind) {
    NoteVisibleStep();
    if (Reached()) {
      Finish();
      return false;
    }
  }
  if (seek.refreshCallback) seek.refreshCallback();
  ++seek.refresh;
  if (seek.host.pump) seek.host.pump();
  return true;
}

}  // namespace

void SeekSetShow(const SeekShow& show) {
  seek.show = show;
  seek.stepFirst.assign(static_cast<size_t>(show.stepCount) + 1, -1);
}

void SeekAttach(const SeekHost& host) { seek.host = host; }
void SeekSetMusic(void (*positionMusic)(int64_t)) { seek.positionMusic = positionMusic; }

void SeekTo(SeekTarget target, int64_t now) {
  target.refresh = std::max<int64_t>(0, target.refresh);
  if (!running.load()) seek.refresh = now;
  seek.rewind = Behind(target, running.load() ? seek.refresh : now);
  seek.target = target;
  running.store(true);
}

void SeekBy(SeekMove move, int64_t now, int64_t shown) {
  bool going = running.load();
  int64_t base = !going ? shown : seek.target.step == 0 ? seek.target.refresh : seek.refresh;
  int step = going && seek.target.step != 0 ? seek.target.step : VisibleStep();
  switch (move) {
    case SeekMove::kForward:
      return SeekTo({base + kRefreshesPerSkip, 0}, now);
    case SeekMove::kBack:
      return SeekTo({base - kRefreshesPerSkip, 0}, now);
    case SeekMove::kNextStep:
      if (step < seek.show.stepCount) SeekTo({0, step + 1}, now);
      return;
    case SeekMove::kPreviousStep:
      return SeekTo(step > 1 ? SeekTarget{0, step - 1} : SeekTarget{0, 0}, now);
    case SeekMove::kStart:
      return SeekTo({0, 0}, now);
  }
}

// The show's last refresh ends with the screen, not with a wait: a seek to
// it, or past the end, arrives there.
void SeekScreenCloses() {
  if (running.load()) Finish();
}

bool SeekRunning() { return running.load(); }

bool DrawingUnseen() {
  if (runUnseen) return true;
  if (!running.load(std::memory_order_relaxed)) return false;
  if (seek.rewind) return true;
  if (seek.target.step == 0) return seek.refresh + kDrawnBeforeLanding < seek.target.refresh;
  return seek.show.runningStep && seek.show.runningStep() < seek.target.step;
}

void SeekSetRunUnseen(bool unseen) { runUnseen = unseen; }
int64_t SeekRefresh() { return seek.refresh; }

bool SeekWaitRetrace() { return running.load() && Advance(); }

bool SeekReadTicks(bool repeated, uint32_t* ticks) {
  if (!running.load() || (repeated && !Advance())) return false;
  *ticks = BiosTicksAfter(seek.host.startTicks, static_cast<uint64_t>(seek.refresh),
                          kRefreshesPerSecond);
  return true;
}

void SeekSetRefreshCallback(void (*callback)()) { seek.refreshCallback = callback; }

bool SeekRewindPending() { return running.load() && seek.rewind; }

void SeekRewound() {
  FrameCounter.store(0);
  seek.refresh = 0;
  seek.rewind = false;
}

int64_t SeekStepFirstRefresh(int step) {
  if (step < 1 || step >= static_cast<int>(seek.stepFirst.size())) return -1;
  return seek.stepFirst[static_cast<size_t>(step)];
}

std::string SeekTimeText(int64_t refresh) {
  int64_t tenths = refresh * 10 / kRefreshesPerSecond;
  char text[32];
  std::snprintf(text, sizeof text, "%lld:%02lld.%lld", static_cast<long long>(tenths / 600),
                static_cast<long long>(tenths / 10 % 60), static_cast<long long>(tenths % 10));
  return text;
}

// While the step in progress runs out before a rewind its place means
// nothing to the viewer.
std::string SeekProgressNote() {
  return SeekRewindPending() ? "seeking" : "seeking: " + SeekPlaceNote(seek.refresh);
}

std::string SeekPlaceNote(int64_t refresh) {
  int step = VisibleStep();
  std::string note;
  if (step >= 1 && step <= seek.show.stepCount && seek.show.stepName)
    note = seek.show.stepName(step) + std::string(", ");
  return note + SeekTimeText(refresh);
}

double SeekStepFraction() {
  if (seek.show.stepCount <= 0) return 0;
  return static_cast<double>(std::clamp(VisibleStep(), 0, seek.show.stepCount)) /
         seek.show.stepCount;
}

// Digits only, so that no rounding of a fraction moves the refresh:
// M:SS.f... or S.f...s gives (M * 60 + S + 0.f) * 70 refreshes, truncated.
bool SeekParseTime(const char* text, int64_t* refresh) {
  std::string s = text;
  bool timed = !s.empty() && (s.back() == 's' || s.find(':') != std::string::npos);
  if (!s.empty() && s.back() == 's') s.pop_back();
  auto digits = [](const std::string& part) {
    return !part.empty() && part.size() <= 12 &&
           std::all_of(part.begin(), part.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (!timed) {
    if (!digits(s)) return false;
    *refresh = std::atoll(s.c_str());
    return true;
  }
  int64_t minutes = 0;
  if (size_t colon = s.find(':'); colon != std::string::npos) {
    if (!digits(s.substr(0, colon))) return false;
    minutes = std::atoll(s.substr(0, colon).c_str());
    s = s.substr(colon + 1);
  }
  std::string whole = s.substr(0, s.find('.')), fraction;
  if (size_t dot = s.find('.'); dot != std::string::npos) fraction = s.substr(dot + 1);
  if (!digits(whole) || (s.find('.') != std::string::npos && !digits(fraction))) return false;
  int64_t scale = 1, part = 0;
  for (size_t i = 0; i < fraction.size() && i < 6; ++i, scale *= 10)
    part = part * 10 + (fraction[i] - '0');
  *refresh = (minutes * 60 + std::atoll(whole.c_str())) * kRefreshesPerSecond +
             part * kRefreshesPerSecond / scale;
  return true;
}
