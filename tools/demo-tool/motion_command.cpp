// demo-tool motion: how a stretch of the show moves. It measures the luma of
// the picture band over a range of refreshes (how much of every pixel's
// change is flicker faster than the eye follows, how far the whole picture's
// brightness jumps from one refresh to the next, how bright it is) and can
// lay consecutive frames side by side in one PNG to look at. It also counts
// flashes over the whole screen by the photosensitivity rule.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "demo/show_sequence.h"
#include "platform/process.h"
#include "platform/screen.h"
#include "tools/demo-tool/arguments.h"
#include "tools/demo-tool/command.h"
#include "tools/demo-tool/flash_measure.h"
#include "tools/demo-tool/png_writer.h"
#include "tools/demo-tool/video_frames.h"
#include "tools/demo-tool/virtual_run.h"
#include "video/video.h"

namespace {

int Motion(int argc, char** argv);

const char* const kAbout =
    "usage: demo-tool motion (--step N | --from R --to R) [OPTIONS] [RUN OPTIONS]\n\n"
    "Plays the show in virtual time and measures the picture band (screen rows 50\n"
    "to 349) over a range of refreshes: show step N while it is on screen, or the\n"
    "refreshes FROM to TO. It prints, from the BT.601 luma of every pixel:\n"
    "  flicker   share of the pixels' luma variance above 8 Hz (70 refreshes a second)\n"
    "  jumps     refreshes whose mean luma differs from the one before by more than 20\n"
    "  mean      mean luma, and the share of pixels brighter than 48\n"
    "and, over the whole 640 x 400 screen (bars included), in linear light:\n"
    "  general   the most flashes in any 70 refreshes (one second) of any region a\n"
    "            quarter of the screen large: 320 x 200 at every 16th column and row,\n"
    "            640 x 100 at every 16th row, 160 x 400 at every 16th column; a\n"
    "            flash is two opposing changes of the region's mean relative\n"
    "            luminance by at least 0.10 from the extreme reached since the\n"
    "            last change, the darker state below 0.80; with the region and\n"
    "            the second where it is worst\n"
    "  red       the same on the red excess max(0, R - G - B) x 320 with changes of\n"
    "            20, one of the two states saturated red (R / (R + G + B) >= 0.8)\n"
    "  cells     the share of 8 x 8 cells past 3 general flashes in some second\n";

const ToolCommand kMotion = {"motion", "measure flicker and brightness of a range; frame strips",
                             nullptr, Motion};

// The band is the 300 screen rows 50 to 349 at full width, 192000 pixels. OnFrame, KeepForStrip
// and WriteStrip all index by these values.
constexpr int kBandTop = 50, kBandRows = 300, kBandWidth = 640;
constexpr int kBandPixels = kBandRows * kBandWidth;
constexpr double kRefreshRate = 70.0, kFlickerHz = 8.0;
constexpr int kJumpLevels = 20, kBrightLevel = 48;
// The spectrum is taken on every second pixel of every second row: the
// figure is a share over a quarter of a million series and changes little.
constexpr int kSampleStep = 2;
// FlickerShare aims at about this many multiply steps (series x frames x bins) and skips series
// once a range would need more.
constexpr double kTransformBudget = 2e9;
constexpr int kScreenWidth = 640, kScreenHeight = 400, kRegionStride = 16, kCell = 8;

// Step 0 and a from or to of -1 mean "not given". The option table accepts no such values, so
// ParseMotionArgs can tell what was asked for from the fields alone.
struct MotionOptions {
  int step = 0;
  long long from = -1, to = -1;
  std::string strip;
  int frames = 8, every = 1, columns = 4;
  bool half = false;
};

// OnFrame fills this while the show runs and Report reads it afterwards. The vectors luma,
// frameMeans and refreshes must grow together: entry i of the last two belongs to the i-th block
// of samples in luma.
struct Capture {
  MotionOptions options;
  std::vector<uint8_t> luma;                      // sampled pixels, frame after frame
  std::vector<double> frameMeans;                 // every pixel of the band
  std::vector<uint32_t> refreshes;                // the refresh of each captured frame
  std::vector<std::vector<uint8_t>> stripFrames;  // RGB bands for the strip
  double sum = 0;
  long long bright = 0, pixels = 0;
  // seen is set by the first measured refresh and lets OnFrame tell "not yet in the range" from
  // "past it". left is Report's failure mark, which Motion turns into exit code 1.
  bool seen = false, left = false;
  FlashMeter flashes = MakeFlashMeter(kScreenWidth, kScreenHeight, kRegionStride, kCell);
  std::vector<uint8_t> screenRgb;
};

Capture capture;

bool InRange(uint32_t refresh) {
  const MotionOptions& o = capture.options;
  // The step number alone is not enough: the copy counter must also have passed the step's mark,
  // so refreshes at which the step is set but the counter still stands at the mark are not
  // measured.
  if (o.step > 0) return CurrentShowStep == o.step && FrameBandCopies > StepFirstCopy;
  // The comparison is made in long long, so a range that was not given (-1 to -1) matches no
  // refresh.
  return refresh >= o.from && refresh <= o.to;
}

void KeepForStrip(const uint8_t* screen, const uint8_t* dac) {
  const MotionOptions& o = capture.options;
  // The index counts measured frames, not refresh numbers, so the range's first frame is kept
  // whatever its refresh. With --every 3 the frames 0, 3 and 6 go into the strip.
  const size_t index = capture.refreshes.size() - 1;
  // A kept frame takes 576000 bytes, so collecting stops at the requested count although measuring
  // goes on.
  if (o.strip.empty() || index % o.every != 0 || capture.stripFrames.size() >= size_t(o.frames))
    return;
  std::vector<uint8_t> rgb(size_t(kBandPixels) * 3);
  for (int i = 0; i < kBandPixels; ++i)
    for (int c = 0; c < 3; ++c)
      rgb[size_t(i) * 3 + c] = DacTo8Bit(dac[screen[kBandTop * kBandWidth + i] * 3 + c]);
  capture.stripFrames.push_back(std::move(rgb));
}

void OnFrame(uint32_t refresh, const uint8_t* screen, const uint8_t* dac) {
  // The range is taken as one unbroken stretch: refreshes before it are passed over, and the first
  // one outside it after a measured frame ends the run. A step that came on screen a second time
  // would not be measured again.
  if (!InRange(refresh)) {
    // Past the range there is nothing more to measure: the run ends here.
    if (capture.seen) ExitProgram(0);
    return;
  }
  capture.seen = true;
  capture.refreshes.push_back(refresh);
  // The luma of all 256 palette entries is worked out anew for each refresh, because the palette
  // can change while the pixels stand still. Each pixel then costs one lookup, and the chroma
  // results are dropped.
  uint8_t lumaOf[256];
  for (int i = 0; i < 256; ++i) {
    uint8_t cb, cr;
    RgbToYuv(DacTo8Bit(dac[i * 3]), DacTo8Bit(dac[i * 3 + 1]), DacTo8Bit(dac[i * 3 + 2]),
             &lumaOf[i], &cb, &cr);
  }
  const uint8_t* band = screen + kBandTop * kBandWidth;
  long long frameSum = 0;
  for (int i = 0; i < kBandPixels; ++i) {
    const uint8_t y = lumaOf[band[i]];
    frameSum += y;
    // The comparison adds 0 or 1. It is strict, so a pixel of luma 48 does not count as bright.
    capture.bright += y > kBrightLevel;
  }
  // This appends 150 x 320 = 48000 samples per frame in a fixed order. FlickerShare divides the
  // total size by the frame count to find the number of series, so every frame must add the same
  // amount.
  for (int r = 0; r < kBandRows; r += kSampleStep)
    for (int c = 0; c < kBandWidth; c += kSampleStep)
      capture.luma.push_back(lumaOf[band[r * kBandWidth + c]]);
  capture.pixels += kBandPixels;
  capture.sum += double(frameSum);
  capture.frameMeans.push_back(double(frameSum) / kBandPixels);
  // This has to come after refreshes has grown, since KeepForStrip takes the frame's index from
  // its size.
  KeepForStrip(screen, dac);
  uint8_t rgbOf[256 * 3];
  for (int i = 0; i < 256 * 3; ++i) rgbOf[i] = DacTo8Bit(dac[i]);
  // The buffer lives in capture, so only the first measured frame allocates it. The flash meter
  // gets all 400 rows, not just the band.
  capture.screenRgb.resize(size_t(kScreenWidth) * kScreenHeight * 3);
  for (int i = 0; i < kScreenWidth * kScreenHeight; ++i)
    for (int c = 0; c < 3; ++c) capture.screenRgb[size_t(i) * 3 + c] = rgbOf[screen[i] * 3 + c];
  FlashAddFrame(capture.flashes, refresh, capture.screenRgb.data());
}

// Share of the summed variance of all sampled series that lies above 8 Hz:
// the power of the bins up to 8 Hz, by a direct transform of those bins
// alone, taken from the whole variance (Parseval).
double FlickerShare() {
  const size_t frames = capture.refreshes.size();
  const size_t series = frames ? capture.luma.size() / frames : 0;
  // Bin k of an N-frame transform lies at k x 70 / N Hz, so the last bin at or below 8 Hz is
  // floor(8 N / 70): 8 for 70 frames, 80 for 700. Below 9 frames it is 0, nothing counts as slow,
  // and any change at all gives a share of 1.
  const int lowBins = int(std::floor(kFlickerHz * double(frames) / kRefreshRate));
  if (frames < 3 || series == 0) return 0;
  // One row of the tables belongs to one bin, starting with bin 1. Bin 0 is left out because the
  // mean is subtracted from every series before the transform.
  std::vector<double> cosines(frames * lowBins), sines(frames * lowBins);
  for (int k = 1; k <= lowBins; ++k)
    for (size_t n = 0; n < frames; ++n) {
      const double a = 2 * M_PI * double(k) * double(n) / double(frames);
      cosines[(k - 1) * frames + n] = std::cos(a);
      sines[(k - 1) * frames + n] = std::sin(a);
    }
  // Long ranges measure fewer series, so that a run of minutes stays seconds.
  const double work = double(series) * double(frames) * double(lowBins);
  // 700 frames of 48000 series and 80 bins make 2.7e9 steps, which truncates to stride 1. 1400
  // frames with 160 bins make 1.08e10, so every fifth series is measured. Skipping whole series
  // keeps the share unbiased by frame count, as total and low skip the same ones.
  const size_t stride = std::max<size_t>(1, size_t(work / kTransformBudget));
  double total = 0, low = 0;
  std::vector<double> x(frames);
  for (size_t s = 0; s < series; s += stride) {
    double mean = 0;
    // The assignment inside the sum copies sampled pixel s of frame n into x, so x becomes that
    // pixel's course over time.
    for (size_t n = 0; n < frames; ++n) mean += x[n] = capture.luma[n * series + s];
    mean /= double(frames);
    for (double& v : x) {
      v -= mean;
      // The squares of all series go into one sum, so a pixel that changes strongly weighs more
      // than one that barely moves.
      total += v * v;
    }
    for (int k = 0; k < lowBins; ++k) {
      double re = 0, im = 0;
      for (size_t n = 0; n < frames; ++n) {
        re += x[n] * cosines[k * frames + n];
        im += x[n] * sines[k * frames + n];
      }
      // Bin k and its mirror N - k, each |X|^2 / N of the variance sum.
      const bool nyquist = 2 * size_t(k + 1) == frames;
      low += (nyquist ? 1 : 2) * (re * re + im * im) / double(frames);
    }
  }
  // A picture that stands still has no variance; it reports 0 instead of dividing by zero.
  return total > 0 ? 1 - low / total : 0;
}

void PrintJumps() {
  int count = 0;
  double largest = 0;
  std::vector<uint32_t> where;  // the first dozen
  // Comparison starts at the second measured frame, as the first has none before it. With a single
  // frame the line reports 0 jumps.
  for (size_t i = 1; i < capture.frameMeans.size(); ++i) {
    const double jump = capture.frameMeans[i] - capture.frameMeans[i - 1];
    // The largest change is noted before the threshold test, so it is printed even when no jump
    // exceeds 20 levels.
    largest = std::max(largest, std::abs(jump));
    if (std::abs(jump) <= kJumpLevels) continue;
    // Counting goes on past the twelve refreshes listed. A jump is named by the refresh that shows
    // the new brightness, not the one before it.
    if (++count <= 12) where.push_back(capture.refreshes[i]);
  }
  std::fprintf(DataOut(), "jumps      %d above %d levels (largest %.1f)%s", count, kJumpLevels,
               largest, count ? " at" : "");
  for (uint32_t refresh : where) std::fprintf(DataOut(), " %u", refresh);
  std::fprintf(DataOut(), "\n");
}

void PrintWorst(const char* name, const FlashWorst& w) {
  std::fprintf(DataOut(), "%-10s %.1f flashes a second at most", name, w.perSecond);
  // Without a flash there is no worst region or second to name, so the line ends after the figure.
  if (w.perSecond > 0)
    std::fprintf(DataOut(), ", region %dx%d at (%d,%d), refreshes %u to %u", w.where.width,
                 w.where.height, w.where.x, w.where.y, w.from, w.to);
  std::fprintf(DataOut(), "\n");
}

void PrintFlashes() {
  const FlashFigures f = FlashResult(capture.flashes);
  PrintWorst("general", f.general);
  PrintWorst("red", f.red);
  std::fprintf(DataOut(), "cells      %.1f %% of %dx%d cells past %.0f flashes a second\n",
               100 * f.cellShare, kCell, kCell, kFlashLimit);
}

bool WriteStrip() {
  const MotionOptions& o = capture.options;
  const int count = int(capture.stripFrames.size());
  // Nothing was kept when --strip was not given, and that counts as success. It also keeps columns
  // from becoming 0 and dividing below.
  if (count == 0) return true;
  const int shrink = o.half ? 2 : 1, gap = 4;
  const int w = kBandWidth / shrink, h = kBandRows / shrink;
  // Columns are capped at the frame count, so 3 frames with --columns 4 make a sheet 3 wide. Rows
  // round up: 8 frames in 3 columns need (8 + 2) / 3 = 3 rows.
  const int columns = std::min(o.columns, count), rows = (count + columns - 1) / columns;
  // Gaps lie only between frames: 4 full-size columns are 4 x 640 + 3 x 4 = 2572 pixels wide, and
  // 2 rows are 604 high.
  const int width = columns * w + (columns - 1) * gap, height = rows * h + (rows - 1) * gap;
  // The zero fill leaves the gaps and the unused places of the last row black.
  std::vector<uint8_t> sheet(size_t(width) * height * 3, 0);
  for (int f = 0; f < count; ++f) {
    const int x0 = (f % columns) * (w + gap), y0 = (f / columns) * (h + gap);
    const std::vector<uint8_t>& rgb = capture.stripFrames[size_t(f)];
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        for (int c = 0; c < 3; ++c) {
          int sum = 0;  // a box of shrink x shrink source pixels
          for (int dy = 0; dy < shrink; ++dy)
            for (int dx = 0; dx < shrink; ++dx)
              sum += rgb[(size_t(y * shrink + dy) * kBandWidth + x * shrink + dx) * 3 + c];
          sheet[(size_t(y0 + y) * width + x0 + x) * 3 + c] = uint8_t(sum / (shrink * shrink));
        }
  }
  return SavePng(o.strip, width, height, sheet.data());
}

// RunShow gets this as its second argument; it takes the run's exit code and returns the one to
// end with. An error code of the run is passed on unchanged, and a failure here only replaces a 0.
int Report(int code) {
  // Everything below needs at least one frame: front() and back() require an element, and the mean
  // divides by the pixel count.
  if (capture.refreshes.empty()) {
    std::fprintf(stderr, "demo-tool motion: no refresh of the show lies in the range\n");
    capture.left = true;
    return code != 0 ? code : 1;
  }
  std::fprintf(DataOut(), "refreshes  %u to %u (%zu frames)\n", capture.refreshes.front(),
               capture.refreshes.back(), capture.refreshes.size());
  std::fprintf(DataOut(), "flicker    %.1f %% of the luma variance above %.0f Hz\n",
               100 * FlickerShare(), kFlickerHz);
  PrintJumps();
  std::fprintf(DataOut(), "mean       luma %.1f, %.1f %% of pixels above %d\n",
               capture.sum / double(capture.pixels),
               100.0 * double(capture.bright) / double(capture.pixels), kBrightLevel);
  PrintFlashes();
  // The strip comes last, so the figures are already printed if the PNG cannot be written.
  if (!WriteStrip()) capture.left = true;
  return capture.left && code == 0 ? 1 : code;
}

// The table stores pointers into *o, which must outlive its use. Its lower bounds are relied on
// later: KeepForStrip takes a remainder by every, and WriteStrip divides by columns, so both must
// be at least 1.
OptionTable MotionOptionTable(MotionOptions* o) {
  return {
      {"--step", "N",
       "measure show step N while it is on screen (1 to " + std::to_string(kShowStepCount) + ")",
       DecimalInto(1, kShowStepCount, &o->step)},
      {"--from", "R", "or measure the refreshes from R ...",
       DecimalInto(0, kLastRefresh, &o->from)},
      {"--to", "R", "... to R", DecimalInto(0, kLastRefresh, &o->to)},
      {"--strip", "FILE.png", "also lay frames of the range side by side in a PNG",
       TextValue(&o->strip)},
      {"--frames", "N", "frames in the strip (default 8)", DecimalInto(1, INT32_MAX, &o->frames)},
      {"--every", "K", "every K-th refresh from the range's start (default 1)",
       DecimalInto(1, INT32_MAX, &o->every)},
      {"--columns", "C", "frames to a row of the strip (default 4)",
       DecimalInto(1, INT32_MAX, &o->columns)},
      {"--half", nullptr, "the strip's frames halved in size", FlagValue(&o->half)},
  };
}

std::string Usage() {
  MotionOptions unused;
  return std::string(kAbout) + "\noptions:\n" + OptionsHelp(MotionOptionTable(&unused)) +
         "\nrun options:\n" + RunOptionsHelp();
}

bool ParseMotionArgs(int argc, char** argv, RunOptions* run) {
  // The options are parsed straight into the shared capture, where InRange, KeepForStrip and
  // WriteStrip look them up.
  MotionOptions& o = capture.options;
  const OptionTable own = MotionOptionTable(&o);
  const OptionTable runTable = RunOptionTable(run);
  std::vector<std::string> rest;
  if (!ReadOptions("motion", argc, argv, {&own, &runTable}, &rest) ||
      !NoArgumentsLeft("motion", rest))
    return false;
  // A range needs both ends in order: --from 5 alone leaves to at -1 and fails the test, while
  // --from 5 --to 5 is a range of one refresh.
  const bool range = o.from >= 0 && o.to >= o.from;
  // Exactly one of a step and a full range must be given; neither or both make the caller print
  // the usage.
  return (o.step > 0) != range;
}

int Motion(int argc, char** argv) {
  static const std::string usage = Usage();
  // kMotion carries no usage text because Usage builds it at run time from the option tables. The
  // copy gets a pointer into the static string, which stays valid after this function returns.
  ToolCommand self = kMotion;
  self.usage = usage.c_str();
  if (WantsHelp(argc, argv, self)) return 0;
  RunOptions options;
  if (!ParseMotionArgs(argc, argv, &options)) {
    std::fprintf(stderr, "%s", usage.c_str());
    return 2;
  }
  options.config.capture = OnFrame;
  options.dataOnStdout = true;
  int code = RunShow(options, Report);
  return capture.left ? 1 : code;
}

// The constant is there for its initialiser, which registers the command during program start-up.
const bool registered = RegisterToolCommand(kMotion);

}  // namespace
