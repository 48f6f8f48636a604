/*
 * Chooses palette colours for a set of images and maps images onto a palette. QuantizeInto gathers
 * the pixels into a coarse colour histogram, cuts it into boxes by median cut, refines the box
 * means and writes them to the palette from dark to light. Reduce then walks an image pixel by
 * pixel, finds the nearest entry and spreads the remaining error to the neighbours. Both halves
 * share the histogram's cell numbering and one weighted colour distance.
 */
#include "tools/artgen/quantize.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace artgen {
namespace {

// Six bits a channel give 64 levels and 262144 cells, the size of both the histogram and the cache
// in Reduce.
constexpr int kBits = 6;
constexpr int kLevels = 1 << kBits;
// Used for box spread and for distance alike, so splitting and matching agree on which differences
// matter.
constexpr std::array<double, 3> kWeight = {3.0, 4.0, 2.0};  // red, green, blue

struct Bin {
  std::array<double, 3> sum{};  // colour sums, 0..255 scale
  double count = 0;
  // Needs a count above zero, which is why Histogram drops empty cells.
  std::array<double, 3> Mean() const { return {sum[0] / count, sum[1] / count, sum[2] / count}; }
};

// The clamp matters at the top: 1.0 times 64 is 64, one past the last level.
int Level(float v) { return std::clamp(int(v * kLevels), 0, kLevels - 1); }

int Key(Rgb c) { return (Level(c.r) << (2 * kBits)) | (Level(c.g) << kBits) | Level(c.b); }

// The mapping looks colours up per histogram cell; the error diffusion then
// carries what the cell's entry misses on to the neighbours.
Rgb BinCentre(int key) {
  auto centre = [](int level) { return (float(level) + 0.5f) / kLevels; };
  return {centre(key >> (2 * kBits)), centre((key >> kBits) & (kLevels - 1)),
          centre(key & (kLevels - 1))};
}

std::vector<Bin> Histogram(const std::vector<const RgbImage*>& images) {
  std::vector<Bin> bins(size_t(kLevels) * kLevels * kLevels);
  for (const RgbImage* image : images)
    for (const Rgb& p : image->pixels) {
      Bin& bin = bins[size_t(Key(p))];
      bin.sum[0] += std::clamp(p.r, 0.0f, 1.0f) * 255.0;
      bin.sum[1] += std::clamp(p.g, 0.0f, 1.0f) * 255.0;
      bin.sum[2] += std::clamp(p.b, 0.0f, 1.0f) * 255.0;
      bin.count += 1;
    }
  std::vector<Bin> used;
  for (const Bin& bin : bins)
    if (bin.count > 0) used.push_back(bin);
  return used;
}

struct Box {
  size_t begin, end;  // range of bins
  double error;       // weighted squared spread, the reason to split it
  int channel;        // channel of widest weighted spread
};

// Spread per channel is the sum of squares less the squared sum over the count. Two bins of one
// pixel each, at 10 and 20, give 500 - 900 / 2 = 50 before weighting.
Box Measure(const std::vector<Bin>& bins, size_t begin, size_t end) {
  std::array<double, 3> sum{}, square{};
  double count = 0;
  for (size_t i = begin; i < end; ++i) {
    const auto mean = bins[i].Mean();
    for (int c = 0; c < 3; ++c) {
      sum[c] += mean[c] * bins[i].count;
      square[c] += mean[c] * mean[c] * bins[i].count;
    }
    count += bins[i].count;
  }
  Box box{begin, end, 0, 0};
  double widest = -1;
  for (int c = 0; c < 3; ++c) {
    const double spread = kWeight[c] * (square[c] - sum[c] * sum[c] / count);
    box.error += spread;
    if (spread > widest) widest = spread, box.channel = c;
  }
  // A single bin cannot be split, and zero error keeps MedianCut from choosing it.
  if (end - begin < 2) box.error = 0;
  return box;
}

// Splits the box at the median of its widest channel, weighted by count.
std::pair<Box, Box> Split(std::vector<Bin>& bins, const Box& box) {
  const int c = box.channel;
  // Only this box's own range is reordered, so the ranges held by the other boxes stay valid.
  std::stable_sort(bins.begin() + long(box.begin), bins.begin() + long(box.end),
                   [c](const Bin& a, const Bin& b) { return a.Mean()[c] < b.Mean()[c]; });
  double total = 0;
  for (size_t i = box.begin; i < box.end; ++i) total += bins[i].count;
  double running = 0;
  size_t cut = box.begin + 1;
  // Stops short of the last bin so that both parts get at least one. Counts 1, 1 and 8 never reach
  // half of 10 before the end, and the cut falls in front of the 8.
  for (size_t i = box.begin; i + 1 < box.end; ++i) {
    running += bins[i].count;
    cut = i + 1;
    if (running >= total / 2) break;
  }
  return {Measure(bins, box.begin, cut), Measure(bins, cut, box.end)};
}

double Distance(const std::array<double, 3>& a, const std::array<double, 3>& b) {
  double d = 0;
  for (int c = 0; c < 3; ++c) d += kWeight[c] * (a[c] - b[c]) * (a[c] - b[c]);
  return d;
}

std::vector<std::array<double, 3>> MedianCut(std::vector<Bin>& bins, int count) {
  std::vector<Box> boxes{Measure(bins, 0, bins.size())};
  while (int(boxes.size()) < count) {
    auto worst = std::max_element(boxes.begin(), boxes.end(),
                                  [](const Box& a, const Box& b) { return a.error < b.error; });
    // Nothing is left to split, so fewer colours than count may come back.
    if (worst->error <= 0) break;
    const auto [a, b] = Split(bins, *worst);
    *worst = a;
    // push_back may move the boxes and invalidate worst, so the first half is stored before it and
    // worst is searched for again each round.
    boxes.push_back(b);
  }
  std::vector<std::array<double, 3>> colours;
  for (const Box& box : boxes) {
    Bin merged;
    for (size_t i = box.begin; i < box.end; ++i) {
      for (int c = 0; c < 3; ++c) merged.sum[c] += bins[i].sum[c];
      merged.count += bins[i].count;
    }
    colours.push_back(merged.Mean());
  }
  return colours;
}

// Each round assigns the bins to their nearest colour and then moves each colour to the mean of
// its bins, as in k-means.
void Refine(const std::vector<Bin>& bins, std::vector<std::array<double, 3>>& colours, int rounds) {
  for (int round = 0; round < rounds; ++round) {
    std::vector<Bin> sums(colours.size());
    for (const Bin& bin : bins) {
      const auto mean = bin.Mean();
      size_t best = 0;
      double bestDistance = 1e300;
      for (size_t k = 0; k < colours.size(); ++k) {
        const double d = Distance(mean, colours[k]);
        if (d < bestDistance) bestDistance = d, best = k;
      }
      for (int c = 0; c < 3; ++c) sums[best].sum[c] += bin.sum[c];
      sums[best].count += bin.count;
    }
    // A colour that no bin chose keeps its value, as it has no mean.
    for (size_t k = 0; k < colours.size(); ++k)
      if (sums[k].count > 0) colours[k] = sums[k].Mean();
  }
}

}  // namespace

void QuantizeInto(Palette& palette, int first, int count,
                  const std::vector<const RgbImage*>& images) {
  std::vector<Bin> bins = Histogram(images);
  std::vector<std::array<double, 3>> colours = MedianCut(bins, count);
  Refine(bins, colours, 4);
  // Dark to light, so that the palette reads in order and entries are stable.
  std::sort(colours.begin(), colours.end(), [](const auto& a, const auto& b) {
    const double la = 3 * a[0] + 4 * a[1] + 2 * a[2], lb = 3 * b[0] + 4 * b[1] + 2 * b[2];
    return la != lb ? la < lb : a < b;
  });
  // Slots beyond the colours found repeat the last, lightest one, so the whole range is filled.
  for (int k = 0; k < count; ++k) {
    const auto colour = k < int(colours.size()) ? colours[size_t(k)] : colours.back();
    for (int c = 0; c < 3; ++c)
      palette[size_t((first + k) * 3 + c)] = uint8_t(std::clamp(std::lround(colour[c]), 0L, 255L));
  }
}

int NearestEntry(const Palette& palette, int first, int count, Rgb colour) {
  const std::array<double, 3> target = {colour.r * 255.0, colour.g * 255.0, colour.b * 255.0};
  int best = first;
  double bestDistance = 1e300;
  for (int k = first; k < first + count; ++k) {
    const std::array<double, 3> entry = {double(palette[k * 3]), double(palette[k * 3 + 1]),
                                         double(palette[k * 3 + 2])};
    const double d = Distance(target, entry);
    // The strict comparison gives ties to the lowest entry.
    if (d < bestDistance) bestDistance = d, best = k;
  }
  return best;
}

Picture Reduce(const RgbImage& image, const Palette& palette, int first, int count, float dither) {
  Picture picture = MakePicture(image.width, image.height);
  picture.palette = palette;
  // -1 marks a cell not looked up yet; 16 bits leave room for it beside indices up to 255.
  std::vector<int16_t> cache(size_t(kLevels) * kLevels * kLevels, -1);
  // Two rows of error, used in turn, with a spare column at each side so that x - 1 and x + 1 need
  // no edge check.
  std::vector<Rgb> error(size_t(image.width + 2) * 2);
  auto errorAt = [&](int row, int x) -> Rgb& {
    return error[size_t(row & 1) * (image.width + 2) + x + 1];
  };
  for (int y = 0; y < image.height; ++y) {
    // The next row's slot still holds errors from the row before this one, so it is cleared before
    // new error is added.
    for (int x = -1; x <= image.width; ++x) errorAt(y + 1, x) = {};
    const bool rightToLeft = (y & 1) != 0;  // serpentine order spreads the error evenly
    for (int i = 0; i < image.width; ++i) {
      const int x = rightToLeft ? image.width - 1 - i : i;
      const Rgb wanted = Add(image.At(x, y), Scale(errorAt(y, x), dither));
      const Rgb clamped = {std::clamp(wanted.r, 0.0f, 1.0f), std::clamp(wanted.g, 0.0f, 1.0f),
                           std::clamp(wanted.b, 0.0f, 1.0f)};
      const int key = Key(clamped);
      if (cache[size_t(key)] < 0)
        cache[size_t(key)] = int16_t(NearestEntry(palette, first, count, BinCentre(key)));
      const int index = cache[size_t(key)];
      picture.pixels[size_t(y) * image.width + x] = uint8_t(index);
      const Rgb got = {palette[index * 3] / 255.0f, palette[index * 3 + 1] / 255.0f,
                       palette[index * 3 + 2] / 255.0f};
      // Measured from the clamped colour, so error that no entry could make good is dropped
      // instead of building up.
      const Rgb e = {clamped.r - got.r, clamped.g - got.g, clamped.b - got.b};
      const int ahead = rightToLeft ? -1 : 1;
      // Floyd-Steinberg weights, mirrored with the direction of travel so that error goes to
      // pixels not yet visited. The four shares add up to 16/16.
      errorAt(y, x + ahead) = Add(errorAt(y, x + ahead), Scale(e, 7.0f / 16));
      errorAt(y + 1, x - ahead) = Add(errorAt(y + 1, x - ahead), Scale(e, 3.0f / 16));
      errorAt(y + 1, x) = Add(errorAt(y + 1, x), Scale(e, 5.0f / 16));
      errorAt(y + 1, x + ahead) = Add(errorAt(y + 1, x + ahead), Scale(e, 1.0f / 16));
    }
  }
  return picture;
}

}  // namespace artgen
