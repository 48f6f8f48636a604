// Flash counting: summed-area tables of linear light make every region's mean
// four look-ups, so hundreds of overlapping regions cost little more than
// one pass over the frame.
#include "tools/demo-tool/flash_measure.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kOne = 65535;  // linear light in fixed point
constexpr double kGeneralStep = 0.10, kDarkerBelow = 0.80;
// The scale turns a mean excess of 0 to 1 into 0 to 320, so a step of 20 is one sixteenth of full
// red.
constexpr double kRedStep = 20, kRedScale = 320, kSaturatedRed = 0.8;

struct Linear {
  int level[256];
};

// Built once, on first use. Code 255 maps to 65535, but 128 to only about 0.216 of that, so
// averaging the raw codes would misjudge brightness.
const Linear& SrgbToLinear() {
  static const Linear table = [] {
    Linear t{};
    for (int i = 0; i < 256; ++i) {
      const double c = i / 255.0;
      const double l = c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
      t.level[i] = int(std::lround(l * kOne));
    }
    return t;
  }();
  return table;
}

// Steps by stride, then adds the flush position unless the last step hit it: size 320, span 160,
// stride 64 gives 0, 64, 128, 160. The stride must be positive or the loop never ends.
std::vector<int> Positions(int size, int span, int stride) {
  std::vector<int> at;
  for (int p = 0; p + span <= size; p += stride) at.push_back(p);
  if (at.empty() || at.back() != size - span) at.push_back(size - span);
  return at;
}

// One state of a region: its value and whether it is saturated red.
struct State {
  double value;
  bool red;
};

// Whether a change between a darker and a brighter state is a transition.
using Counts = bool (*)(const State& darker, const State& brighter);
// A step from 0.70 to 0.82 counts; an equal one from 0.85 to 0.97 does not, as its darker side is
// too bright.
bool GeneralCounts(const State& darker, const State& brighter) {
  return brighter.value - darker.value >= kGeneralStep && darker.value < kDarkerBelow;
}
bool RedCounts(const State& darker, const State& brighter) {
  return brighter.value - darker.value >= kRedStep && (darker.red || brighter.red);
}

// Until the first transition both extremes are tracked, as it may go either way; afterwards only
// the extreme in the current direction, so a steady rise counts once. With 0.20, 0.25, 0.35, 0.50,
// 0.42, 0.38: 0.35 is 0.15 above the low and counts, 0.50 moves the extreme, 0.42 is too close to
// it, and 0.38 is 0.12 below it and counts as the second.
void Step(FlashTrack& t, const State& now, uint32_t refresh, bool first, Counts counts) {
  const auto transition = [&](int direction) {
    t.direction = direction;
    t.extreme = now.value;
    t.extremeRed = now.red;
    t.at.push_back(refresh);
  };
  const State extreme{t.extreme, t.extremeRed};
  if (first) {
    t.low = t.high = now.value;
    t.lowRed = t.highRed = now.red;
  } else if (t.direction == 0) {
    if (counts({t.low, t.lowRed}, now)) return transition(+1);
    if (counts(now, {t.high, t.highRed})) return transition(-1);
    if (now.value < t.low) t.low = now.value, t.lowRed = now.red;
    if (now.value > t.high) t.high = now.value, t.highRed = now.red;
  } else if (t.direction > 0 ? now.value >= t.extreme : now.value <= t.extreme) {
    t.extreme = now.value;
    t.extremeRed = now.red;
  } else if (t.direction > 0 ? counts(now, extreme) : counts(extreme, now)) {
    transition(-t.direction);
  }
}

// An entry holds the sum of the pixels left of x and above y. Both strips taken off contain the
// top left corner, so it is added back once. Here stride is the table's row length, width + 1, not
// the meter's stride.
int64_t Sum(const std::vector<int64_t>& table, int stride, const FlashRegion& r) {
  const auto at = [&](int x, int y) { return table[size_t(y) * stride + x]; };
  return at(r.x + r.width, r.y + r.height) - at(r.x, r.y + r.height) - at(r.x + r.width, r.y) +
         at(r.x, r.y);
}

// Row 0 and column 0 keep the zeros MakeFlashMeter gave them, so Sum needs no special case at the
// edges.
void FillTables(FlashMeter& m, const uint8_t* rgb) {
  const Linear& lin = SrgbToLinear();
  const int w = m.width, s = w + 1;
  for (int y = 0; y < m.height; ++y) {
    int64_t rowR = 0, rowG = 0, rowB = 0, rowE = 0;
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = rgb + (size_t(y) * w + x) * 3;
      const int r = lin.level[p[0]], g = lin.level[p[1]], b = lin.level[p[2]];
      rowR += r;
      rowG += g;
      rowB += b;
      // Clamped per pixel, so that green or blue in one place cannot cancel red in another.
      rowE += std::max(0, r - g - b);
      const size_t at = size_t(y + 1) * s + x + 1, above = size_t(y) * s + x + 1;
      m.sumR[at] = m.sumR[above] + rowR;
      m.sumG[at] = m.sumG[above] + rowG;
      m.sumB[at] = m.sumB[above] + rowB;
      m.sumExcess[at] = m.sumExcess[above] + rowE;
    }
  }
}

// The most transitions of one track within any window, and where it starts.
int WorstWindow(const FlashTrack& t, uint32_t* from) {
  int best = 0;
  // Relies on ascending refreshes, so frames must be added in order; j then never moves back.
  // Transitions at 0 and 69 share a window, 0 and 70 do not. Without a transition, from stays as
  // the caller set it.
  for (size_t i = 0, j = 0; i < t.at.size(); ++i) {
    while (j < t.at.size() && t.at[j] < t.at[i] + kFlashWindow) ++j;
    if (int(j - i) > best) best = int(j - i), *from = t.at[i];
  }
  return best;
}

FlashWorst Worst(const std::vector<FlashTrack>& tracks, const std::vector<FlashRegion>& regions) {
  FlashWorst worst;
  // Starting below zero takes the first region even when nothing flashes; ties keep the earlier
  // one.
  int most = -1;
  for (size_t i = 0; i < tracks.size(); ++i) {
    uint32_t from = 0;
    const int n = WorstWindow(tracks[i], &from);
    if (n <= most) continue;
    most = n;
    worst = {n / 2.0, regions[i], from, from + kFlashWindow - 1};
  }
  return worst;
}

}  // namespace

FlashMeter MakeFlashMeter(int width, int height, int stride, int cell) {
  FlashMeter m;
  m.width = width;
  m.height = height;
  m.stride = stride;
  m.cell = cell;
  for (int y : Positions(height, height / 2, stride))
    for (int x : Positions(width, width / 2, stride))
      m.regions.push_back({x, y, width / 2, height / 2});
  for (int y : Positions(height, height / 4, stride))
    m.regions.push_back({0, y, width, height / 4});
  for (int x : Positions(width, width / 4, stride)) m.regions.push_back({x, 0, width / 4, height});
  // A remainder at the right or bottom edge that is too small for a whole cell gets none.
  for (int y = 0; y + cell <= height; y += cell)
    for (int x = 0; x + cell <= width; x += cell) m.cells.push_back({x, y, cell, cell});
  m.general.resize(m.regions.size());
  m.red.resize(m.regions.size());
  m.cellGeneral.resize(m.cells.size());
  const size_t table = size_t(width + 1) * (height + 1);
  m.sumR.assign(table, 0);
  m.sumG.assign(table, 0);
  m.sumB.assign(table, 0);
  m.sumExcess.assign(table, 0);
  return m;
}

void FlashAddFrame(FlashMeter& m, uint32_t refresh, const uint8_t* rgb) {
  FillTables(m, rgb);
  const int s = m.width + 1;
  // Read before started is set, so that every track takes its starting values from this frame.
  const bool first = !m.started;
  m.started = true;
  const auto measure = [&](const FlashRegion& r, FlashTrack& general, FlashTrack* red) {
    const double area = double(r.width) * r.height * kOne;
    const double sr = double(Sum(m.sumR, s, r)), sg = double(Sum(m.sumG, s, r)),
                 sb = double(Sum(m.sumB, s, r));
    // The test for a positive sum keeps a black region from dividing zero by zero.
    const bool saturated = sr + sg + sb > 0 && sr / (sr + sg + sb) >= kSaturatedRed;
    const double luminance = (0.2126 * sr + 0.7152 * sg + 0.0722 * sb) / area;
    Step(general, {luminance, saturated}, refresh, first, GeneralCounts);
    if (!red) return;
    const double excess = double(Sum(m.sumExcess, s, r)) / area * kRedScale;
    Step(*red, {excess, saturated}, refresh, first, RedCounts);
  };
  for (size_t i = 0; i < m.regions.size(); ++i) measure(m.regions[i], m.general[i], &m.red[i]);
  for (size_t i = 0; i < m.cells.size(); ++i) measure(m.cells[i], m.cellGeneral[i], nullptr);
}

FlashFigures FlashResult(const FlashMeter& m) {
  FlashFigures f;
  f.general = Worst(m.general, m.regions);
  f.red = Worst(m.red, m.regions);
  int past = 0;
  for (const FlashTrack& t : m.cellGeneral) {
    uint32_t from = 0;
    // Strictly more than the limit: six transitions are 3 flashes and do not count, seven are 3.5
    // and do.
    past += WorstWindow(t, &from) / 2.0 > kFlashLimit;
  }
  f.cellShare = m.cells.empty() ? 0 : double(past) / double(m.cells.size());
  return f;
}
