// The pictures the build wrote into PICS, read back with the program's own
// decoder: sizes, shared palettes, the depth-cue ramp, the key colour at the
// places the scenes cut from, the credit rectangles, the smoothness of the
// colour sequences, the seamless pattern, agreement with netpbm's decoder,
// and that the generator writes the same bytes again.
#include "tools/artgen/artwork.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "image/pcx.h"
#include "services/file_names.h"
#include "tests/support/little_endian.h"
#include "tests/support/process.h"
#include "tests/support/temp_dir.h"
#include "tools/artgen/pcx_writer.h"
#include "tools/datacheck/data_rules.h"

// The rules are global records: gtest finds their printer beside them.
void PrintTo(const PictureRule& rule, std::ostream* out) { *out << rule.name; }

namespace {

// Every file the show reads, with its size and palette group: the table a
// data folder is checked against (demo-tool check-data).
using Expected = PictureRule;
const std::vector<PictureRule> kFiles(kPictureRules, kPictureRules + kPictureRuleCount);

bool SameGroup(const Expected& a, const Expected& b) {
  return a.group != nullptr && b.group != nullptr && std::string(a.group) == b.group;
}

struct Decoded {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // width x height, the padding dropped
  std::array<uint8_t, 768> palette{};
  std::array<int, 3> Colour(int index) const {
    return {palette[size_t(index) * 3], palette[size_t(index) * 3 + 1],
            palette[size_t(index) * 3 + 2]};
  }
  uint8_t At(int x, int y) const { return pixels[size_t(y) * width + x]; }
};

std::string PathOf(const char* name) {
  std::string path;
  EXPECT_TRUE(ResolveFileName(name, &path)) << name;
  return path;
}

// The header for the size, LoadPcx for the pixels and the palette.
Decoded Decode(const char* name) {
  const std::string path = PathOf(name);
  std::string header(128, '\0');
  std::ifstream(path, std::ios::binary).read(header.data(), 128);
  Decoded d;
  d.width = LittleEndian(header, 8, 2) - LittleEndian(header, 4, 2) + 1;
  d.height = LittleEndian(header, 10, 2) - LittleEndian(header, 6, 2) + 1;
  const int stride = LittleEndian(header, 66, 2);
  uint8_t* pixels = nullptr;
  uint8_t* palette = nullptr;
  LoadPcx(&pixels, name, &palette, stride * d.height);
  for (int y = 0; y < d.height; ++y)
    d.pixels.insert(d.pixels.end(), pixels + size_t(y) * stride,
                    pixels + size_t(y) * stride + d.width);
  std::memcpy(d.palette.data(), palette, 768);
  std::free(pixels);
  std::free(palette);
  return d;
}

const Decoded& Picture(const char* name) {
  static std::map<std::string, Decoded> cache;
  auto found = cache.find(name);
  if (found == cache.end()) found = cache.emplace(name, Decode(name)).first;
  return found->second;
}

int ColourDistance(const std::array<int, 3>& a, const std::array<int, 3>& b) {
  return std::max({std::abs(a[0] - b[0]), std::abs(a[1] - b[1]), std::abs(a[2] - b[2])});
}

// Relative luminance of an entry as the screen shows it: the DAC keeps six
// bits of each component, then sRGB decoded to linear light.
double RelativeLuminance(const std::array<int, 3>& c) {
  double linear[3];
  for (int i = 0; i < 3; ++i) {
    const double v = (c[i] >> 2) * 255 / 63 / 255.0;
    linear[i] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  }
  return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
}

// Relative luminance of a palette colour as stored: sRGB decoded to linear
// light. The design's figures; the screen's six-bit DAC moves them a little.
double StoredLuminance(const std::array<int, 3>& c) {
  auto linear = [](int v) {
    const double s = v / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) + 0.0722 * linear(c[2]);
}

class EveryFile : public testing::TestWithParam<Expected> {};

TEST_P(EveryFile, HasItsSizeAndPalette) {
  const Expected& e = GetParam();
  const Decoded& d = Picture(e.name);
  EXPECT_EQ(d.width, e.width);
  EXPECT_EQ(d.height, e.height);
  // The screen's bars above and below the frame show entry 0: black in every
  // palette but the night sea's, whose entry 0 is the night sky, and the
  // harbour's and the whale's, whose entry 0 is a night blue: all but black.
  const std::set<std::string> kDarkNotBlack = {"dusk", "harbour", "whale"};
  if (e.group != nullptr && kDarkNotBlack.count(e.group) != 0) {
    EXPECT_LE(StoredLuminance(d.Colour(0)), 0.01);
  } else {
    EXPECT_EQ(d.Colour(0), (std::array<int, 3>{0, 0, 0}));
  }
  std::set<uint8_t> used(d.pixels.begin(), d.pixels.end());
  EXPECT_GE(used.size(), 16u) << "a picture of a handful of colours is not a picture";
}

TEST_P(EveryFile, SharesThePaletteOfItsGroup) {
  const Expected& e = GetParam();
  for (const Expected& other : kFiles)
    if (SameGroup(other, e)) {
      EXPECT_EQ(Picture(other.name).palette, Picture(e.name).palette)
          << other.name << " and " << e.name;
    }
}

// netpbm's reader, an independent decoder, sees the same colours at every pixel.
TEST_P(EveryFile, ReadsTheSameWithNetpbm) {
  const char* kPcxToPpm = "/usr/bin/pcxtoppm";
  if (!std::filesystem::exists(kPcxToPpm)) GTEST_SKIP() << "netpbm is not installed";
  const Decoded& d = Picture(GetParam().name);
  const ProcessResult run = RunProcess({kPcxToPpm, PathOf(GetParam().name)});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  const std::string header =
      "P6\n" + std::to_string(d.width) + " " + std::to_string(d.height) + "\n255\n";
  ASSERT_EQ(run.out.substr(0, header.size()), header);
  ASSERT_EQ(run.out.size(), header.size() + d.pixels.size() * 3);
  const uint8_t* rgb = reinterpret_cast<const uint8_t*>(run.out.data()) + header.size();
  size_t mismatches = 0;
  for (size_t i = 0; i < d.pixels.size(); ++i)
    for (int c = 0; c < 3; ++c)
      mismatches += rgb[i * 3 + c] != d.palette[size_t(d.pixels[i]) * 3 + c];
  EXPECT_EQ(mismatches, 0u);
}

INSTANTIATE_TEST_SUITE_P(Pics, EveryFile, testing::ValuesIn(kFiles), [](const auto& info) {
  std::string name = info.param.name;
  name = name.substr(5, name.size() - 9);
  return name;
});

int Luma(const std::array<int, 3>& c) {
  return (66 * c[0] + 129 * c[1] + 25 * c[2] + 128) / 256 + 16;
}

double MeanLuminance(const Decoded& d) {
  double sum = 0;
  for (uint8_t p : d.pixels) sum += StoredLuminance(d.Colour(p));
  return sum / double(d.pixels.size());
}

int Median(const Decoded& d) {
  std::vector<uint8_t> sorted = d.pixels;
  std::nth_element(sorted.begin(), sorted.begin() + sorted.size() / 2, sorted.end());
  return sorted[sorted.size() / 2];
}

double ShareBelow(const Decoded& d, int level) {
  return double(std::count_if(d.pixels.begin(), d.pixels.end(),
                              [&](uint8_t p) { return p < level; })) /
         double(d.pixels.size());
}

// The depth cue lowers indices of distant pixels toward entry 0, the night
// that the frame is cleared to; a near hull spreads over a hundred entries.
// So the ramp rises from entry 0 without a dip or a flat (a far boat fades
// into the dark instead of showing darker than the sky), neighbouring entries are
// near colours (no bands), and the top is light enough for canvas. Entry 1
// alone steps clear of the night, a dim plum, so that the first texels of a far
// sail to rise above entry 0 are seen at once instead of after some twenty
// entries of haze.
TEST(DuskTextures, PaletteRisesOutOfTheNight) {
  const Decoded& sail = Picture("PICS\\sailbw.pcx");
  const double night = StoredLuminance(sail.Colour(0));
  EXPECT_LE(night, 0.01);
  EXPECT_GE(StoredLuminance(sail.Colour(1)), std::max(0.01, 2 * night));
  const std::array<int, 3> first = sail.Colour(1);
  EXPECT_GT(first[0], first[2]) << "entry 1 is plum, not the night's violet";
  for (int i = 2; i < 256; ++i) {
    EXPECT_LE(ColourDistance(sail.Colour(i), sail.Colour(i - 1)), 6) << "entry " << i;
    EXPECT_GE(StoredLuminance(sail.Colour(i)), StoredLuminance(sail.Colour(i - 1)))
        << "entry " << i;
    if (i >= 4) {
      EXPECT_GT(StoredLuminance(sail.Colour(i)), StoredLuminance(sail.Colour(i - 4)))
          << "entry " << i;
    }
  }
  EXPECT_GE(StoredLuminance(sail.Colour(255)), 0.8);
}

// The three textures sit in bands of the one ramp, sea below planks below
// canvas, so that the depth cue, which shifts all three alike, keeps the sea
// darker than the hull and the sail lightest at every distance. The sea's
// body sits low, so that off the sun's path its troughs sink into the night
// beyond the middle distance and the boat stands out against a dark sea; the
// nearest sea is lowered by some 70 entries, so no texel falls under 80, which
// would show there as a hole into the night. The hull's near side is some 30
// entries nearer than the sail, so the canvas sits well above the planks.
TEST(DuskTextures, SeaPlanksAndCanvasSitInBands) {
  const Decoded& water = Picture("PICS\\water256.pcx");
  const Decoded& hull = Picture("PICS\\boattxt.pcx");
  const Decoded& sail = Picture("PICS\\sailbw.pcx");
  EXPECT_GE(Median(water), 95);
  EXPECT_EQ(ShareBelow(water, 80), 0.0);
  EXPECT_GE(Median(hull) - Median(water), 60);
  EXPECT_GE(Median(sail) - Median(hull), 60);
  EXPECT_GE(MeanLuminance(hull), 1.4 * MeanLuminance(water));
  // The lit rail reaches the top of the ramp: it is the first of the boat
  // to rise out of the night when the boat is far.
  EXPECT_GE(*std::max_element(hull.pixels.begin(), hull.pixels.end()), 245);
}

// The sea's texU runs across the screen, so the columns of texels under its
// middle (the disc's centre is texU 130) lie under the low sun as a path. The
// path holds the sea's lightest texels: near the eye it is far brighter than
// the sea beside it, in the middle distance it still glows where the rest has
// sunk into the night, and it shows nearly to the horizon, where the depth cue
// lowers the sea by some 200 entries and more, so that the first and last
// seconds, when the sea is all there is, show a lit seascape.
double PathLuminance(const Decoded& water, int lowered, bool onPath) {
  double sum = 0;
  int count = 0;
  for (int v = 0; v < water.height; ++v)
    for (int u = 0; u < water.width; ++u) {
      if ((u >= 122 && u <= 138) != onPath || (!onPath && u >= 85 && u <= 175)) continue;
      sum += StoredLuminance(water.Colour(std::max(int(water.At(u, v)) - lowered, 0)));
      ++count;
    }
  return sum / count;
}

TEST(DuskTextures, SunPathGlowsToTheHorizon) {
  const Decoded& water = Picture("PICS\\water256.pcx");
  const double night = StoredLuminance(water.Colour(0));
  EXPECT_GE(PathLuminance(water, 75, true), 3 * PathLuminance(water, 75, false));
  EXPECT_GE(PathLuminance(water, 150, true), 0.08);
  EXPECT_LE(PathLuminance(water, 150, false), 2 * night);
  EXPECT_GE(PathLuminance(water, 200, true), 3 * night);
}

// The textures as the depth cue shows them, each texel lowered by the same
// number of entries, down to entry 0: the mean colour of the texels that
// still show (above entry 0, the night) and the mean relative luminance of all.
struct Lowered {
  double red = 0, green = 0, blue = 0, luminance = 0;
};
Lowered LowerBy(const Decoded& d, int entries) {
  Lowered m;
  int shown = 0;
  for (uint8_t p : d.pixels) {
    const int index = std::max(int(p) - entries, 0);
    const std::array<int, 3> c = d.Colour(index);
    m.luminance += StoredLuminance(c);
    if (index == 0) continue;
    m.red += c[0];
    m.green += c[1];
    m.blue += c[2];
    ++shown;
  }
  const double n = std::max(shown, 1);
  return {m.red / n, m.green / n, m.blue / n, m.luminance / double(d.pixels.size())};
}

bool Warm(const Lowered& m) { return m.red > m.green && m.red > m.blue + 8; }

// Through the crossing the hull is lowered by some 220 entries far off to
// 80 as it passes, the sail some 30 more (it stands amidships, behind the
// near side). At each such distance the canvas is half as bright again as
// the planks, and what shows of both reads warm, wood and canvas in the low
// light (red over green and well over blue), not the night's violet or a grey; only
// at the farthest, where both are all but night, do they merely keep their
// order. The near sea, lowered by 75 to 100, is warm and darker than wood.
TEST(DuskTextures, WoodAndCanvasStayWarmAndApartThroughTheCrossing) {
  const Decoded& water = Picture("PICS\\water256.pcx");
  const Decoded& hull = Picture("PICS\\boattxt.pcx");
  const Decoded& sail = Picture("PICS\\sailbw.pcx");
  const struct {
    int hullLowered;
    double leastRatio;
    bool planksWarm, canvasWarm;
  } kCases[] = {{80, 1.5, true, true},  {110, 1.5, true, true},  {140, 1.5, true, true},
                {170, 1.5, true, true}, {200, 1.5, false, true}, {220, 1.0, false, false}};
  for (const auto& c : kCases) {
    const Lowered planks = LowerBy(hull, c.hullLowered);
    const Lowered canvas = LowerBy(sail, c.hullLowered + 30);
    EXPECT_GE(canvas.luminance, c.leastRatio * planks.luminance) << c.hullLowered;
    EXPECT_TRUE(Warm(planks) || !c.planksWarm) << c.hullLowered;
    EXPECT_TRUE(Warm(canvas) || !c.canvasWarm) << c.hullLowered;
  }
  for (int lowered : {75, 100}) {
    const Lowered sea = LowerBy(water, lowered);
    EXPECT_TRUE(Warm(sea)) << lowered;
    EXPECT_LT(sea.luminance, LowerBy(hull, lowered).luminance) << lowered;
  }
}

double Saturation(const Lowered& m) {
  const double top = std::max({m.red, m.green, m.blue});
  return (top - std::min({m.red, m.green, m.blue})) / std::max(top, 1.0);
}

// As the boat comes near, wood and canvas part in hue as well as in
// lightness: the canvas pales to a bone all but grey, cloth in the last
// light, while the planks beside it stay a saturated brown. A ramp that
// only lightens one family of colours would make the sail a lighter hull.
TEST(DuskTextures, NearCanvasIsPaleClothBesideSaturatedWood) {
  const Decoded& hull = Picture("PICS\\boattxt.pcx");
  const Decoded& sail = Picture("PICS\\sailbw.pcx");
  for (int hullLowered : {60, 80, 100}) {
    const Lowered planks = LowerBy(hull, hullLowered);
    const Lowered canvas = LowerBy(sail, hullLowered + 30);
    EXPECT_LE(Saturation(canvas), 0.25) << hullLowered;
    EXPECT_GE(Saturation(planks), 0.35) << hullLowered;
    EXPECT_GE(Saturation(planks) - Saturation(canvas), 0.2) << hullLowered;
  }
}

// Through the middle of the crossing, where the boat spends most of its
// time, hue parts the canvas from the planks as well as lightness: the
// canvas is gold, and cream as it nears, over red-brown wood, its green well
// up toward its red where the planks' stays low. One family of colours in
// both would make the far boat one shape.
TEST(DuskTextures, CanvasIsGoldOverRedBrownPlanksInMidCrossing) {
  const Decoded& hull = Picture("PICS\\boattxt.pcx");
  const Decoded& sail = Picture("PICS\\sailbw.pcx");
  for (int hullLowered : {80, 110, 140}) {
    const Lowered planks = LowerBy(hull, hullLowered);
    const Lowered canvas = LowerBy(sail, hullLowered + 30);
    EXPECT_GE(canvas.green / canvas.red, planks.green / planks.red + 0.15) << hullLowered;
  }
}

// Detail that reads: seams well below the plank faces and the cloths, crests
// and troughs on the sea, and off the sun's path glints, rare and far above
// its body.
TEST(DuskTextures, PlanksCanvasAndSeaHaveDetail) {
  const struct {
    const char* name;
    int depth;           // entries below the median that count as detail
    double least, most;  // share of such texels
  } kCases[] = {{"PICS\\boattxt.pcx", 15, 0.04, 0.3},
                {"PICS\\sailbw.pcx", 15, 0.04, 0.3},
                {"PICS\\water256.pcx", 10, 0.1, 0.5}};
  for (const auto& c : kCases) {
    const Decoded& d = Picture(c.name);
    const double share = ShareBelow(d, Median(d) - c.depth);
    EXPECT_GE(share, c.least) << c.name;
    EXPECT_LE(share, c.most) << c.name;
  }
  // Off the sun's path, where the sea is not lit as a whole.
  const Decoded& water = Picture("PICS\\water256.pcx");
  const int bright = Median(water) + 90;
  int off = 0, glints = 0;
  for (int v = 0; v < water.height; ++v)
    for (int u = 0; u < water.width; ++u) {
      if (u >= 85 && u <= 175) continue;
      ++off;
      glints += water.At(u, v) >= bright;
    }
  EXPECT_GE(double(glints) / off, 0.001);
  EXPECT_LE(double(glints) / off, 0.02);
}

// Near the eye a texel covers several pixels, so a lone bright texel shows
// as a white square. Glints are clusters strung along the crest (texU): each
// bright core has lit texels on both sides, and there are enough cores to
// glitter.
TEST(DuskTextures, GlintsAreSoftClustersAlongTheCrests) {
  const Decoded& water = Picture("PICS\\water256.pcx");
  auto at = [&](int u, int v) { return int(water.At(u & 255, v & 255)); };
  int cores = 0, flanked = 0;
  for (int v = 0; v < 256; ++v)
    for (int u = 0; u < 256; ++u) {
      if (at(u, v) < 235) continue;
      ++cores;
      flanked += at(u - 1, v) >= 215 && at(u + 1, v) >= 215;
    }
  EXPECT_GE(cores, 20);
  EXPECT_GE(flanked, cores * 9 / 10);
}

struct KeyedArea {
  const char* name;
  int x0, y0, x1, y1;  // right and bottom exclusive
};

// Where the scenes cut their overlays, the key colour 255 must let the
// picture underneath show through around an overlay that is really there.
TEST(Overlays, KeyColourSurroundsEveryOverlay) {
  const KeyedArea kAreas[] = {{"PICS\\bubb1c.pcx", 220, 1, 360, 160},
                              {"PICS\\bubb1c.pcx", 420, 1, 580, 160},
                              {"PICS\\bubb2c.pcx", 220, 1, 360, 160},
                              {"PICS\\bubb2c.pcx", 420, 1, 580, 160},
                              {"pics\\pipa2.pcx", 250, 150, 450, 300}};
  for (const KeyedArea& a : kAreas) {
    const Decoded& d = Picture(a.name);
    int keyed = 0, shown = 0;
    for (int y = a.y0; y < a.y1; ++y)
      for (int x = a.x0; x < a.x1; ++x) (d.At(x, y) == 255 ? keyed : shown) += 1;
    const int area = (a.x1 - a.x0) * (a.y1 - a.y0);
    EXPECT_GT(shown, area / 20) << a.name << " at " << a.x0 << ": the overlay is missing";
    EXPECT_GT(keyed, area / 4) << a.name << " at " << a.x0
                               << ": the overlay covers its whole block";
    // The block's border rows and columns are see-through, so no hard edge shows.
    for (int x = a.x0; x < a.x1; ++x)
      EXPECT_EQ(d.At(x, a.y1 - 1), 255) << a.name << " column " << x;
    for (int y = a.y0; y < a.y1; ++y) EXPECT_EQ(d.At(a.x0, y), 255) << a.name << " row " << y;
  }
  // The key is kept out of the colours the overlays are painted with, so no
  // overlay has holes: the pictures painted with the same colours never use it.
  for (const char* name : {"PICS\\val.pcx", "pics\\knarkare.pcx"}) {
    const Decoded& d = Picture(name);
    EXPECT_EQ(std::count(d.pixels.begin(), d.pixels.end(), 255), 0) << name;
  }
}

struct Rect {
  int x0, y0, x1, y1;
};

// The whale interlude shows one bubble picture at a time over the whale
// picture, right (over the cow), left (over the calf), right, left. The cow
// breathes from below the block; the calf has risen to breathe inside it.
struct Breath {
  const char* name;
  Rect area;
  int blowholeX, blowholeY;  // where the breath leaves the whale, or the block
};
const Breath kBreaths[] = {{"PICS\\bubb1c.pcx", {420, 1, 580, 160}, 458, 158},
                           {"PICS\\bubb1c.pcx", {220, 1, 360, 160}, 323, 94},
                           {"PICS\\bubb2c.pcx", {420, 1, 580, 160}, 458, 158},
                           {"PICS\\bubb2c.pcx", {220, 1, 360, 160}, 326, 56}};

// A bubble's rim is far lighter than the water behind it; a whale or a fish
// that moves in a block changes the light much less.
bool IsBubble(const Decoded& block, const Decoded& whale, int x, int y) {
  return block.At(x, y) != 255 && RelativeLuminance(block.Colour(block.At(x, y))) -
                                          RelativeLuminance(whale.Colour(whale.At(x, y))) >
                                      0.2;
}

// Each breath is a column whose foot is at its whale's blowhole and whose
// top reaches well up toward the surface, so a switch reads as one whale
// answering the other instead of bubbles appearing in open water.
TEST(Interlude, EveryBreathRisesFromItsBlowhole) {
  const Decoded& whale = Picture("PICS\\val.pcx");
  for (const Breath& b : kBreaths) {
    const Decoded& d = Picture(b.name);
    const int below = std::min(b.area.y1, b.blowholeY + 3);  // the whale's pale underside
    int lowest = -1, highest = d.height;
    for (int y = b.area.y0; y < below; ++y)
      for (int x = b.area.x0; x < b.area.x1; ++x)
        if (IsBubble(d, whale, x, y)) lowest = std::max(lowest, y), highest = std::min(highest, y);
    ASSERT_GE(lowest, 0) << b.name << " at " << b.area.x0;
    double sumX = 0;
    int foot = 0;
    for (int y = lowest - 20; y <= lowest; ++y)
      for (int x = b.area.x0; x < b.area.x1; ++x)
        if (IsBubble(d, whale, x, y)) sumX += x, ++foot;
    EXPECT_NEAR(sumX / foot, b.blowholeX, 16) << b.name << " at " << b.area.x0;
    EXPECT_GE(lowest, b.blowholeY - 16) << b.name << " at " << b.area.x0;
    EXPECT_LE(highest, 50) << b.name << " at " << b.area.x0;
  }
}

// A block shows only inside its edges: a bubble, fish or whale that
// reached the edge would be cut off there, half of it missing in the
// picture around the block.
TEST(Interlude, NothingInABlockReachesItsEdges) {
  for (const Breath& b : kBreaths) {
    const Decoded& d = Picture(b.name);
    int atEdge = 0;
    for (int y = b.area.y0; y < b.area.y1; ++y)
      for (int x = b.area.x0; x < b.area.x1; ++x) {
        const bool edge =
            x < b.area.x0 + 3 || x >= b.area.x1 - 3 || y < b.area.y0 + 2 || y >= b.area.y1 - 3;
        if (edge && d.At(x, y) != 255) ++atEdge;
      }
    EXPECT_EQ(atEdge, 0) << b.name << " at " << b.area.x0;
  }
}

// The blocks carry life besides bubbles: the calf rises in the left blocks,
// higher in the second, and the school above the cow moves in the right
// ones. Both show dark against the moonlit water high up, so pixels a block
// darkens by a good part of their light are where a whale or fish arrives.
TEST(Interlude, BlocksMoveTheCalfAndTheSchool) {
  struct Moving {
    const Breath& block;
    int darkened;  // pixels darkened at least
  };
  const Moving kMoving[] = {
      {kBreaths[0], 150}, {kBreaths[1], 500}, {kBreaths[2], 150}, {kBreaths[3], 500}};
  const Decoded& whale = Picture("PICS\\val.pcx");
  double arrivalY[4] = {};
  for (int i = 0; i < 4; ++i) {
    const Breath& b = kMoving[i].block;
    const Decoded& d = Picture(b.name);
    int darkened = 0;
    double sumY = 0;
    for (int y = b.area.y0; y < b.area.y1; ++y)
      for (int x = b.area.x0; x < b.area.x1; ++x)
        if (d.At(x, y) != 255) {
          const double before = RelativeLuminance(whale.Colour(whale.At(x, y)));
          const double after = RelativeLuminance(d.Colour(d.At(x, y)));
          if (before - after > std::max(0.005, 0.35 * before)) ++darkened, sumY += y;
        }
    EXPECT_GE(darkened, kMoving[i].darkened) << b.name << " at " << b.area.x0;
    arrivalY[i] = darkened ? sumY / darkened : 0;
  }
  EXPECT_LT(arrivalY[3], arrivalY[1] - 20) << "the calf climbs toward the surface";
  EXPECT_LT(arrivalY[2], arrivalY[0]) << "the school flees upward from the cow's breath";
}

// A breath's coming and going changes the light of any quarter of the
// screen by at most its summed change over a quarter's pixels; the switch
// from right to left does both at once, so each stays under half a flash.
TEST(Interlude, BreathsChangeTheLightByLessThanHalfAFlash) {
  const Decoded& whale = Picture("PICS\\val.pcx");
  for (const Breath& b : kBreaths) {
    const Decoded& d = Picture(b.name);
    double change = 0;
    for (int y = b.area.y0; y < b.area.y1; ++y)
      for (int x = b.area.x0; x < b.area.x1; ++x)
        if (d.At(x, y) != 255)
          change += std::abs(RelativeLuminance(d.Colour(d.At(x, y))) -
                             RelativeLuminance(d.Colour(whale.At(x, y))));
    EXPECT_LT(change / (320.0 * 200.0), 0.05) << b.name << " at " << b.area.x0;
  }
}

double MeanLuminance(const Decoded& d, const Rect& r) {
  double sum = 0;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) sum += RelativeLuminance(d.Colour(d.At(x, y)));
  return sum / double((r.x1 - r.x0) * (r.y1 - r.y0));
}

double Contrast(double lighter, double darker) { return (lighter + 0.05) / (darker + 0.05); }

// The boat sails home small and far across the water below the rising
// moon, ending at about columns 182 to 202, rows 147 to 157: the moon's
// path must light that water, the tarred hull stand dark against it and the
// canvas light against the open sea beside it.
TEST(Harbour, BoatStandsOutAgainstTheWaterItSailsHome) {
  const Decoded& coast = Picture("PICS\\kors.pcx");
  const Decoded& hull = Picture("PICS\\boattxt2.pcx");
  const Decoded& sail = Picture("PICS\\sailtxt2.pcx");
  const double glitter = MeanLuminance(coast, {172, 132, 212, 170});
  const double sea = MeanLuminance(coast, {300, 132, 400, 170});
  const double wood = MeanLuminance(hull, {0, 28, 256, 233});
  const double canvas = MeanLuminance(sail, {3, 14, 251, 201});
  EXPECT_GE(Contrast(glitter, sea), 1.8) << "the moon's path lights the boat's way";
  EXPECT_GE(Contrast(glitter, wood), 3.0) << "the hull is a silhouette on the glitter";
  EXPECT_GE(Contrast(canvas, sea), 3.0) << "the sail shows on the open sea";
}

// The hull is drawn in the sea's colours below its waterline (44 texels
// from either gunwale): a broken line of foam, then dark blue water, so the
// boat rides in the sea; the bottom further in, which shows under the near
// boat as it sets out, is the coast's dark water there, never a lighter
// slab, and still not the bright blue of a pool.
TEST(Harbour, HullMeetsTheSeaAtItsWaterline) {
  const Decoded& hull = Picture("PICS\\boattxt2.pcx");
  struct Band {
    int from, to;  // texels from a gunwale
    double light;  // share of texels above a third of full light
    double blue;   // mean blue less mean red, 0..255
    double mean;   // mean luminance
  };
  auto measure = [&](int from, int to) {
    Band band{from, to, 0, 0, 0};
    int n = 0;
    for (int v = 0; v < 256; ++v)
      for (int u = 0; u < 256; ++u)
        if (const int side = std::min(u, 255 - u); side >= from && side < to) {
          const auto c = hull.Colour(hull.At(u, v));
          band.light += RelativeLuminance(c) > 0.33 ? 1 : 0;
          band.blue += c[2] - c[0];
          band.mean += RelativeLuminance(c);
          ++n;
        }
    band.light /= n, band.blue /= n, band.mean /= n;
    return band;
  };
  const Band planks = measure(12, 40), foam = measure(44, 46), water = measure(47, 56),
             floor = measure(70, 128);
  EXPECT_GE(foam.light, 0.25) << "foam where the water meets the planks";
  EXPECT_GE(water.blue, 20) << "the hull below the waterline is sea";
  EXPECT_LT(planks.blue, 0) << "the planks above it are wood";
  const double sea = MeanLuminance(Picture("PICS\\kors.pcx"), {320, 180, 420, 230});
  EXPECT_GT(floor.blue, 0) << "the bottom under the boat is water";
  EXPECT_LE(floor.mean, sea * 1.5) << "the bottom is no lighter than the sea round the boat";
  EXPECT_LT(floor.mean, planks.mean * 0.8) << "the bottom lies in the sea's shade";
  // Entry 0 shows in the bars and the cleared frame at the cut back: one
  // night blue for the coast, the boat and the whale, dark as the bars.
  for (const char* name : {"PICS\\kors.pcx", "PICS\\boattxt2.pcx", "PICS\\bubb2c.pcx"}) {
    EXPECT_EQ(Picture(name).Colour(0), Picture("PICS\\val.pcx").Colour(0)) << name;
    EXPECT_LE(StoredLuminance(Picture(name).Colour(0)), 0.01) << name;
  }
}

// The scene sets the swirl's palette while the mosaic's last frame (blocks
// of 33, the lifebuoy at column 246) is still on screen for one refresh:
// every colour that frame shows must look the same in the swirl's palette.
TEST(MosaicHandover, LastMosaicFrameKeepsItsColoursInTheSwirlPalette) {
  const Decoded& mosaic = Picture("pics\\knarkare.pcx");
  const Decoded& overlay = Picture("pics\\pipa2.pcx");
  const Decoded& swirl = Picture("PICs\\qnarkpal.pcx");
  std::set<uint8_t> shown;
  for (int by = 0; by < 300; by += 33)
    for (int bx = 0; bx < 640; bx += 33) shown.insert(mosaic.At(bx, by));
  for (int y = 150; y < 300; ++y)
    for (int x = 250; x < 450; ++x)
      if (overlay.At(x, y) != 255) shown.insert(overlay.At(x, y));
  for (uint8_t index : shown)
    EXPECT_EQ(mosaic.Colour(index), swirl.Colour(index)) << "entry " << int(index);
}

// The swirl's first frames fill the frame with a few texels near the start
// of its line (clamped to byte 0 in the first two), right after the
// mosaic's last frame: those show the mosaic's mean colour, so the cut is no
// jump; then the lamp's gold swells over the frame, on the cut to the
// swirl's music, once, and fades into the night the beams rise from before
// the zoom has opened.
TEST(MosaicHandover, SwirlOpensInTheMosaicsMeanColourThenTheLampsSwell) {
  const Decoded& mosaic = Picture("pics\\knarkare.pcx");
  const Decoded& swirl = Picture("PICs\\qnarkpal.pcx");
  auto light = [&](size_t i) { return RelativeLuminance(swirl.Colour(swirl.pixels[i])); };
  double mean = 0;
  int blocks = 0;
  for (int by = 0; by < 300; by += 33)
    for (int bx = 0; bx < 640; bx += 33, ++blocks)
      mean += RelativeLuminance(mosaic.Colour(mosaic.At(bx, by)));
  mean /= blocks;
  EXPECT_NEAR(light(0), mean, 0.01);
  for (size_t i = 0; i < 20; ++i) EXPECT_NEAR(light(i), mean, 0.02) << "byte " << i;
  size_t peak = 0;
  for (size_t i = 0; i < 540; ++i)
    if (light(i) > light(peak)) peak = i;
  const std::array<int, 3> gold = swirl.Colour(swirl.pixels[peak]);
  EXPECT_GE(light(peak), 0.2);
  EXPECT_TRUE(gold[0] > gold[1] && gold[1] > gold[2]) << "the swell is the lamp's gold";
  EXPECT_LT(peak, 300u) << "the swell crests within the first frames";
  for (size_t i = peak; i + 1 < 400; ++i)
    EXPECT_LE(light(i + 1), light(i) + 0.02) << "the swell fades without a second rise, byte " << i;
  double night = 1;
  for (size_t i = peak; i < 540; ++i) night = std::min(night, light(i));
  EXPECT_LE(night, 0.01) << "the swell fades into the night";
}

// Big mosaic blocks keep one colour each, so the tower, the beam and the
// sky must be shaded, not flat: sampled every 8 pixels, a block's corners a
// middle size apart, they must still differ.
TEST(MosaicHandover, LargeBlocksStillCarryShading) {
  struct Area {
    const char* what;
    Rect r;
    int colours;  // distinct colours at least
  };
  const Area kAreas[] = {{"tower", {140, 104, 220, 216}, 20},
                         {"beam", {260, 80, 600, 160}, 32},
                         {"sky above the beam", {300, 0, 620, 60}, 16}};
  const Decoded& d = Picture("pics\\knarkare.pcx");
  for (const Area& a : kAreas) {
    std::set<uint8_t> seen;
    for (int y = a.r.y0; y < a.r.y1; y += 8)
      for (int x = a.r.x0; x < a.r.x1; x += 8) seen.insert(d.At(x, y));
    EXPECT_GE(int(seen.size()), a.colours) << a.what;
  }
}

// The mosaic's largest blocks (33, its last frame) keep the picture's
// subject: the brightest block is the lantern's, the blocks along the beam
// are warm where the night sky above and below them is blue.
TEST(MosaicHandover, TheLampAndItsBeamReadInTheLargestBlocks) {
  const Decoded& d = Picture("pics\\knarkare.pcx");
  int brightX = 0, brightY = 0;
  double bright = 0;
  for (int by = 0; by < 300; by += 33)
    for (int bx = 0; bx < 640; bx += 33)
      if (const double y = RelativeLuminance(d.Colour(d.At(bx, by))); y > bright)
        bright = y, brightX = bx, brightY = by;
  EXPECT_TRUE(brightX >= 132 && brightX < 231 && brightY >= 33 && brightY < 99)
      << "brightest block at " << brightX << ", " << brightY;
  // The beam crosses block rows 66 to 164 right of the tower; the sky's
  // top row is clear of it.
  int warm = 0, blocks = 0;
  for (int bx = 264; bx < 640; bx += 33, ++blocks) {
    const std::array<int, 3> sky = d.Colour(d.At(bx, 0));
    EXPECT_GT(sky[2], sky[0] + 16) << "sky at column " << bx;
    int best = -255;
    for (int by = 66; by < 165; by += 33) {
      const std::array<int, 3> c = d.Colour(d.At(bx, by));
      if (RelativeLuminance(c) > RelativeLuminance(sky)) best = std::max(best, c[0] - c[2]);
    }
    warm += best >= sky[0] - sky[2] + 30;
  }
  EXPECT_GE(warm * 3, blocks * 2) << warm << " of " << blocks << " beam blocks warm";
}

int DistinctColours(const Decoded& d, const Rect& r) {
  std::set<uint8_t> seen;
  for (int y = r.y0; y < r.y1; ++y)
    for (int x = r.x0; x < r.x1; ++x) seen.insert(d.At(x, y));
  return int(seen.size());
}

int Differing(const Decoded& d, const Rect& a, const Rect& b) {
  int count = 0;
  for (int y = 0; y < a.y1 - a.y0; ++y)
    for (int x = 0; x < a.x1 - a.x0; ++x)
      count += d.At(a.x0 + x, a.y0 + y) != d.At(b.x0 + x, b.y0 + y);
  return count;
}

// Four lettered credit lines and ten frames of one smooth animation loop:
// every frame changes from the one before by a similar amount, the last
// into the first included.
TEST(Credits, LinesAndAnimationFramesAreDrawn) {
  const Decoded& d = Picture("PICS\\credz2.pcx");
  for (int top : {0, 35, 70, 105})
    EXPECT_GE(DistinctColours(d, {0, top, 640, top + 32}), 12) << "line at " << top;
  const Rect kFrames[] = {{9, 146, 38, 168},    {9, 171, 38, 193},    {45, 144, 74, 166},
                          {46, 170, 75, 192},   {77, 146, 106, 168},  {80, 170, 109, 192},
                          {101, 146, 130, 168}, {107, 170, 136, 192}, {131, 144, 160, 166},
                          {133, 172, 162, 194}};
  std::vector<int> steps;
  for (int f = 0; f < 10; ++f) {
    EXPECT_GE(DistinctColours(d, kFrames[f]), 6) << "frame " << f;
    steps.push_back(Differing(d, kFrames[f], kFrames[(f + 1) % 10]));
  }
  const auto [least, most] = std::minmax_element(steps.begin(), steps.end());
  EXPECT_GT(*least, 0);
  EXPECT_LE(*most, *least * 3) << "the loop jumps";
}

// The credit names are logos that fill the board: in every line the gilt
// of the letters spans at least twelve of the rows between the beads and
// covers an eighth of the box it spans from the first letter to the last,
// and runs between the board's left end and the wheel, which the scene
// sets at column 439, without touching either (the carving past the wheel
// is no part of the names).
TEST(Credits, NamesFillTheBoardClearOfTheWheel) {
  struct Line {
    int top;
    double cover;
  };
  const Line kLines[] = {{0, 0.13}, {35, 0.13}, {70, 0.13}, {105, 0.13}};
  const Decoded& d = Picture("PICS\\credz2.pcx");
  for (const Line& line : kLines) {
    int gilt = 0, left = 640, right = -1, high = 32, low = -1;
    for (int y = 2; y < 30; ++y)
      for (int x = 0; x < 439; ++x) {
        const std::array<int, 3> c = d.Colour(d.At(x, line.top + y));
        if (c[0] < 150 || c[0] - c[2] < 60) continue;
        ++gilt;
        left = std::min(left, x), right = std::max(right, x);
        high = std::min(high, y), low = std::max(low, y);
      }
    EXPECT_GE(double(gilt) / double((low - high + 1) * (right - left + 1)), line.cover)
        << "line at " << line.top;
    EXPECT_GE(low - high + 1, 12) << "line at " << line.top;
    EXPECT_GE(left, 4) << "line at " << line.top;
    EXPECT_LT(right, 436) << "line at " << line.top;
    EXPECT_GT(right - left, 240) << "line at " << line.top;
  }
}

// The names sit wholly on the board: no gilt of the letters, their bevel or
// their glint lies within four rows of the beads at the board's top and
// bottom edges, in any line (the beads themselves are gilt and lie outside).
TEST(Credits, NamesSitInsideTheBoardWithAMargin) {
  const Decoded& d = Picture("PICS\\credz2.pcx");
  for (int top : {0, 35, 70, 105})
    for (int y : {2, 3, 4, 5, 26, 27, 28, 29}) {
      int gilt = 0;
      for (int x = 0; x < 439; ++x) {
        const std::array<int, 3> c = d.Colour(d.At(x, top + y));
        gilt += c[0] >= 150 && c[0] - c[2] >= 60;
      }
      EXPECT_EQ(gilt, 0) << "line at " << top << ", board row " << y;
    }
}

// Neighbouring wheel frames share columns of the credits picture (frame 4's
// last five are frame 6's first five; 5 and 7, 7 and 9 share two and
// three), and a frame is 22 rows: every wheel stays off its frame's first
// and last five columns and its top and bottom rows, which hold the plain
// band colour of their row, so no wheel is clipped or shows a neighbour.
TEST(Credits, WheelsStayInsideTheirFrames) {
  const Decoded& d = Picture("PICS\\credz2.pcx");
  const Rect kFrames[] = {{9, 146, 38, 168},    {9, 171, 38, 193},    {45, 144, 74, 166},
                          {46, 170, 75, 192},   {77, 146, 106, 168},  {80, 170, 109, 192},
                          {101, 146, 130, 168}, {107, 170, 136, 192}, {131, 144, 160, 166},
                          {133, 172, 162, 194}};
  for (int f = 0; f < 10; ++f) {
    const Rect& r = kFrames[f];
    for (int y = r.y0; y < r.y1; ++y) {
      const bool edgeRow = y == r.y0 || y == r.y1 - 1;
      for (int x = r.x0; x < r.x1; ++x) {
        const bool edgeColumn = x < r.x0 + 5 || x >= r.x1 - 5;
        if (!edgeRow && !edgeColumn) continue;
        EXPECT_LE(ColourDistance(d.Colour(d.At(x, y)), d.Colour(d.At(r.x0 + 2, y))), 12)
            << "frame " << f << " at " << x << ", " << y;
      }
    }
  }
}

struct Sequence {
  const char* name;
  size_t length;        // bytes the scene reads as one line
  const char* partner;  // picture whose palette is shown, or null for its own
  int step;             // largest colour step between next bytes
};

// The vortex and the swirl read their pictures as one line of bytes: next
// bytes must be next colours, and the line must run through many colours.
// The vortex's swells run from trough to crest and back in 19.6 bytes, so
// its steps, where the last swells reach the foam, are up to a third of
// its range.
TEST(ColourSequences, AreSmoothAndBanded) {
  const Sequence kSequences[] = {{"PICS\\credsky.pcx", 8630, "PICS\\credz2.pcx", 48},
                                 {"PICs\\qnarkpal.pcx", 6800, nullptr, 24}};
  for (const Sequence& s : kSequences) {
    const Decoded& d = Picture(s.name);
    const Decoded& shown = s.partner ? Picture(s.partner) : d;
    int worst = 0;
    std::set<uint8_t> seen;
    for (size_t i = 0; i + 1 < s.length; ++i) {
      worst =
          std::max(worst, ColourDistance(shown.Colour(d.pixels[i]), shown.Colour(d.pixels[i + 1])));
      seen.insert(d.pixels[i]);
    }
    EXPECT_LE(worst, s.step) << s.name;
    EXPECT_GE(seen.size(), 64u) << s.name;
  }
}

// Stretches of the swirl's line, as bytes: where it has opened from the
// mosaic's colour, the two stretches where the beams glint gold, the
// stretch where the beams calm as the zoom collapses, and the quiet ones
// between, where only the beams show.
constexpr size_t kSwirlOpened = 540;
constexpr size_t kSwirlGlints[][2] = {{1700, 2132}, {4773, 5205}};
constexpr size_t kSwirlCalm[2] = {3220, 3680};
constexpr size_t kSwirlQuiet[][2] = {{0, 1700}, {2132, 4773}, {5205, 6800}};
constexpr size_t kSwirlFull[][2] = {{540, 1700}, {2132, 3100}, {3780, 4773}, {5205, 6800}};
constexpr double kSwirlBeamBytes = 439.0 / 2;

struct LineMotion {
  const char* name;
  const char* partner;  // picture whose palette is shown, or null for its own
  std::vector<std::array<size_t, 2>> stretches;  // bytes held, each from .. to
  size_t turn;                                   // bytes by which the angle term closes its turn
  int seam;                                      // largest colour step between bytes a turn apart
  int frameLuma;  // largest luma change over the 20 bytes a pixel moves a frame
};

// A pixel of the vortex or the swirl moves 20 bytes along its line every
// frame, and the angle term jumps by a whole turn above the centre: so the
// line must change little over 20 bytes and be the same a turn further on.
// (The vortex's line is held by the ColourSequences.Vortex tests, the
// swirl's glints by ColourSequences.SwirlGlintsBriefly.) The swirl's beams
// rise from the night at their leading edge over a frame and a half, so its
// pixels step further a frame there, but never by three fifths of its luma
// range; away from its glints it closes its turn exactly.
TEST(ColourSequences, ChangeSlowlyPerFrameAndCloseTheTurn) {
  const LineMotion kLines[] = {{"PICs\\qnarkpal.pcx",
                                nullptr,
                                {{540, 1700}, {2132, 3100}, {3780, 4773}, {5205, 6800}},
                                439,
                                0,
                                52}};
  for (const LineMotion& l : kLines) {
    const Decoded& d = Picture(l.name);
    const Decoded& shown = l.partner ? Picture(l.partner) : d;
    auto colour = [&](size_t i) { return shown.Colour(d.pixels[i]); };
    for (const auto& [from, to] : l.stretches) {
      int seam = 0, frame = 0;
      for (size_t i = from; i + 20 < to; ++i) {
        if (i + l.turn < to) seam = std::max(seam, ColourDistance(colour(i), colour(i + l.turn)));
        frame = std::max(frame, std::abs(Luma(colour(i + 20)) - Luma(colour(i))));
      }
      EXPECT_LE(seam, l.seam) << l.name << " from byte " << from;
      EXPECT_LE(frame, l.frameLuma) << l.name << " from byte " << from;
    }
  }
}

// Where the zoom has opened and before it closes in, and again once it has
// collapsed, the swirl shows its two beams at full strength: every half
// turn is like the next, and each runs from the flat night to a lit edge
// through enough display colours that its ramps never band.
TEST(ColourSequences, SwirlBeamsRiseFromTheNightTwiceATurn) {
  const Decoded& d = Picture("PICs\\qnarkpal.pcx");
  auto light = [&](size_t i) { return RelativeLuminance(d.Colour(d.pixels[i])); };
  for (const auto& stretch : kSwirlFull) {
    int worst = 0;
    for (size_t i = stretch[0]; i + 220 < stretch[1]; ++i)
      worst = std::max(worst, ColourDistance(d.Colour(d.pixels[i]), d.Colour(d.pixels[i + 219])));
    EXPECT_LE(worst, 16) << "bytes " << stretch[0] << " to " << stretch[1];
    for (double from = double(stretch[0]); from + kSwirlBeamBytes <= double(stretch[1]);
         from += kSwirlBeamBytes) {
      double low = 1, high = 0;
      std::set<std::array<int, 3>> shown;
      for (size_t i = size_t(from); i < size_t(from + kSwirlBeamBytes); ++i) {
        low = std::min(low, light(i)), high = std::max(high, light(i));
        const std::array<int, 3> c = d.Colour(d.pixels[i]);
        shown.insert({c[0] >> 2, c[1] >> 2, c[2] >> 2});
      }
      EXPECT_LE(low, 0.006) << "beam from byte " << from;
      EXPECT_GE(high, 0.065) << "beam from byte " << from;
      EXPECT_GE(shown.size(), 32u) << "beam from byte " << from;
    }
  }
}

// Where two tiles of the swirl image meet, one side reads the line a
// quarter to three quarters of a turn from the other, so no line joins
// everywhere; the beams leave flat night between them, the same colour
// byte for byte, which hides the edge wherever no beam crosses it.
TEST(ColourSequences, SwirlBeamsLeaveFlatNightBetweenThem) {
  const Decoded& d = Picture("PICs\\qnarkpal.pcx");
  for (const auto& stretch : kSwirlFull) {
    std::map<std::array<int, 3>, int> uses;
    for (size_t i = stretch[0]; i < stretch[1]; ++i) ++uses[d.Colour(d.pixels[i])];
    const auto night = std::max_element(
        uses.begin(), uses.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    EXPECT_GE(night->second * 5, int(stretch[1] - stretch[0]) * 2)
        << "bytes " << stretch[0] << " to " << stretch[1];
    EXPECT_LE(RelativeLuminance(night->first), 0.006);
  }
}

// Where the zoom closes in on the tiles' corner (frames 150 to 170) the
// whole frame shows a few texels up to half a turn apart on the line: the
// beams calm there, so those texels are about as bright, well under the
// 0.10 that makes a change a flash, and all lie within a small swing.
TEST(ColourSequences, SwirlCollapsesWithinAFlash) {
  const Decoded& d = Picture("PICs\\qnarkpal.pcx");
  auto light = [&](size_t i) { return RelativeLuminance(d.Colour(d.pixels[i])); };
  double worst = 0, low = 1, high = 0;
  for (size_t i = kSwirlCalm[0]; i + 218 < kSwirlCalm[1]; ++i)
    worst = std::max(worst, std::abs(light(i) - light(i + 218)));
  for (size_t i = kSwirlCalm[0]; i < kSwirlCalm[1]; ++i)
    low = std::min(low, light(i)), high = std::max(high, light(i));
  EXPECT_LE(worst, 0.03);
  EXPECT_LT(high - low, 0.035) << "from " << low << " to " << high;
}

// Every pixel of the swirl runs through its line nearly ten times a
// second: outside its glints the line stays under the 0.10 luminance step
// that makes a change a flash, with night troughs and lit edges.
TEST(ColourSequences, SwirlArmsStayWithinAFlash) {
  const Decoded& d = Picture("PICs\\qnarkpal.pcx");
  double low = 1, high = 0;
  for (const auto& stretch : kSwirlQuiet)
    for (size_t i = std::max(stretch[0], kSwirlOpened); i < stretch[1]; ++i) {
      const double y = RelativeLuminance(d.Colour(d.pixels[i]));
      low = std::min(low, y), high = std::max(high, y);
    }
  EXPECT_LE(low, 0.006);
  EXPECT_GE(high, 0.065);
  EXPECT_LT(high - low, 0.099) << "from " << low << " to " << high;
}

// The swirl's light is the lamp's gold core on one beam, bright enough to
// read as a highlight, that passes a flash above the beams only in its four
// short stretches, far enough apart that a pixel the colours run past
// flashes once or twice and rests for more than a second before the next.
TEST(ColourSequences, SwirlGlintsBriefly) {
  const Decoded& d = Picture("PICs\\qnarkpal.pcx");
  std::vector<size_t> bright;
  double peak = 0;
  std::array<int, 3> core{};
  for (size_t i = kSwirlOpened; i < 6800; ++i) {
    const std::array<int, 3> c = d.Colour(d.pixels[i]);
    const double y = RelativeLuminance(c);
    if (y > peak) peak = y, core = c;
    if (y >= 0.11) bright.push_back(i);
  }
  EXPECT_GE(peak, 0.25);
  EXPECT_GT(core[0], core[2]) << "the core is gold, not white or blue";
  EXPECT_GT(core[1], core[2]) << "the core is gold, not white or blue";
  int stretches = 0;
  size_t lastEnd = 0;
  for (size_t k = 0; k < bright.size(); ++k) {
    if (k > 0 && bright[k] - bright[k - 1] < 1000) continue;
    ++stretches;
    size_t last = k;
    while (last + 1 < bright.size() && bright[last + 1] - bright[last] < 1000) ++last;
    EXPECT_LE(bright[last] - bright[k], 500u) << "glint from byte " << bright[k];
    if (stretches > 1) {
      EXPECT_GE(bright[k] - lastEnd, 1400u) << "glint from byte " << bright[k];
    }
    lastEnd = bright[last];
    const bool inGlint =
        std::any_of(std::begin(kSwirlGlints), std::end(kSwirlGlints),
                    [&](const size_t* g) { return g[0] <= bright[k] && bright[last] < g[1]; });
    EXPECT_TRUE(inGlint) << "glint from byte " << bright[k];
  }
  EXPECT_EQ(stretches, 2);
}

// The vortex's line: past its opening stretch (the storm's eye, its first
// 260 bytes) it repeats 32 times in the 628 bytes by which the angle term
// jumps above the centre, while the storm builds slowly along it.
constexpr size_t kVortexTurn = 628;
constexpr size_t kVortexEye = 260;
constexpr size_t kVortexLine = 8630;
constexpr double kVortexSwell = double(kVortexTurn) / 32;

// Luminance along the vortex's line as the screen shows it.
std::vector<double> VortexLight() {
  const Decoded& d = Picture("PICS\\credsky.pcx");
  const Decoded& shown = Picture("PICS\\credz2.pcx");
  std::vector<double> light(kVortexLine);
  for (size_t i = 0; i < light.size(); ++i) light[i] = RelativeLuminance(shown.Colour(d.pixels[i]));
  return light;
}

// Mean luminance of swell k of the line.
double VortexSwellMean(const std::vector<double>& light, size_t k) {
  const size_t from = size_t(double(k) * kVortexSwell), to = size_t(double(k + 1) * kVortexSwell);
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += light[i];
  return sum / double(to - from);
}

// The vortex's first frames clamp every pixel whose angle plus radius is
// negative, most of the frame's left half, to the line's first byte: that
// byte is the storm's eye, the darkest colour the line reads, and the
// swells rise out of it swell by swell, never dimming on the way, so the
// eye's edge is soft and follows the swirl as it closes into the upper left
// eye; by the end of the opening stretch they are at full strength.
TEST(ColourSequences, VortexOpensFromTheStormsEye) {
  const std::vector<double> light = VortexLight();
  for (size_t i = 1; i < light.size(); ++i) ASSERT_LE(light[0], light[i] + 1e-9) << "byte " << i;
  EXPECT_LT(light[0], 0.005);
  const size_t eyeSwells = size_t(double(kVortexEye) / kVortexSwell);
  const double full = VortexSwellMean(light, eyeSwells + 2);
  EXPECT_LT(VortexSwellMean(light, 0), full / 10) << "the eye is dark";
  for (size_t k = 1; k <= eyeSwells; ++k)
    EXPECT_GE(VortexSwellMean(light, k), VortexSwellMean(light, k - 1) - 1e-4) << "swell " << k;
  EXPECT_NEAR(VortexSwellMean(light, eyeSwells + 1), full, 0.002);
}

// Past the eye the line draws 32 swells a turn, crests lit over troughs
// near black, and every byte is within a shade of the byte a turn further
// on, so the swells run on across the seam above the centre in every frame.
TEST(ColourSequences, VortexDrawsSwellsWithDarkTroughs) {
  const std::vector<double> light = VortexLight();
  const Decoded& d = Picture("PICS\\credsky.pcx");
  const Decoded& shown = Picture("PICS\\credz2.pcx");
  int climbs = 0, seam = 0;
  double low = 1, high = 0;
  for (size_t i = kVortexEye; i + 1 < light.size(); ++i) {
    climbs += light[i] < 0.1 && light[i + 1] >= 0.1;
    low = std::min(low, light[i]), high = std::max(high, light[i]);
    if (i + kVortexTurn < light.size())
      seam = std::max(
          seam, ColourDistance(shown.Colour(d.pixels[i]), shown.Colour(d.pixels[i + kVortexTurn])));
  }
  EXPECT_NEAR(climbs, 32.0 * double(light.size() - kVortexEye) / kVortexTurn, 1.0);
  EXPECT_LT(low, 0.02);
  EXPECT_GT(high, 0.25);
  EXPECT_LE(seam, 12);
}

// The swells are broad and soft, so that none thins into a line that
// aliases where they crowd round the centres, in the calm of the first
// turn as in the storm of the last: every swell is brighter than its middle
// luma for two fifths of its bytes or more, no byte steps by more than a
// quarter of the luma range from the next, and each swell still climbs for
// longer than it falls, so they read as water rolling inwards.
TEST(ColourSequences, VortexSwellsAreBroadAndSoft) {
  const Decoded& d = Picture("PICS\\credsky.pcx");
  const Decoded& shown = Picture("PICS\\credz2.pcx");
  for (const size_t from : {kVortexEye, kVortexLine - kVortexTurn - 1}) {
    std::vector<int> luma;
    for (size_t i = from; i < from + kVortexTurn + 1; ++i)
      luma.push_back(Luma(shown.Colour(d.pixels[i])));
    const auto [low, high] = std::minmax_element(luma.begin(), luma.end());
    const int middle = (*low + *high) / 2;
    int lit = 0, rising = 0, falling = 0, step = 0;
    for (size_t i = 0; i + 1 < luma.size(); ++i) {
      lit += luma[i] > middle;
      rising += luma[i + 1] > luma[i], falling += luma[i + 1] < luma[i];
      step = std::max(step, std::abs(luma[i + 1] - luma[i]));
    }
    EXPECT_GE(lit * 5, int(kVortexTurn) * 2) << "from byte " << from;
    EXPECT_LE(step * 4, *high - *low) << "from byte " << from;
    EXPECT_GT(rising, falling) << "from byte " << from;
    EXPECT_GT(*high - *low, 60) << "the swells read, from byte " << from;
  }
}

// Once the eye has opened the storm builds: turn by turn the troughs never
// lighten and the crests never dim, the swells deepening from the calm of
// the first credit to the foam of the last, and the frame's mean light
// rises with them only slowly, a little each turn, never by a flash.
TEST(ColourSequences, VortexStormBuildsSlowly) {
  const std::vector<double> light = VortexLight();
  std::vector<double> means, troughs, crests;
  for (size_t from = kVortexEye; from + kVortexTurn <= light.size(); from += kVortexTurn) {
    const auto turn = light.begin() + std::ptrdiff_t(from);
    const auto [low, high] = std::minmax_element(turn, turn + kVortexTurn);
    double sum = 0;
    for (auto i = turn; i != turn + kVortexTurn; ++i) sum += *i;
    means.push_back(sum / kVortexTurn);
    troughs.push_back(*low), crests.push_back(*high);
  }
  for (size_t k = 1; k < means.size(); ++k) {
    EXPECT_LE(troughs[k], troughs[k - 1] + 1e-9) << "turn " << k;
    EXPECT_GE(crests[k], crests[k - 1] - 1e-9) << "turn " << k;
    EXPECT_GE(means[k], means[k - 1] - 1e-4) << "turn " << k;
    EXPECT_LE(means[k], means[k - 1] + 0.01) << "turn " << k;
  }
  EXPECT_GT(means.front(), 0.08);
  EXPECT_GT(crests.back(), crests.front() + 0.1) << "the storm builds";
  EXPECT_LT(means.back(), means.front() + 0.1) << "the frame brightens by less than a flash";
}

// Flashes in a run of luminances: a transition is a change of 0.10 from the
// extreme reached since the last one, against its direction, with the
// darker state below 0.80; a flash is two opposing transitions. Returns the
// most that end within any 70 steps.
int MostFlashesASecond(const std::vector<double>& run) {
  std::vector<size_t> ends;
  double high = run[0], low = run[0];
  int direction = 0, transitions = 0;
  for (size_t j = 1; j < run.size(); ++j) {
    const double y = run[j];
    high = std::max(high, y), low = std::min(low, y);
    const bool down = direction != -1 && y <= high - 0.1 && y < 0.8;
    const bool up = direction != 1 && y >= low + 0.1 && low < 0.8;
    if (!down && !up) continue;
    direction = down ? -1 : 1;
    high = low = y;
    if (++transitions % 2 == 0) ends.push_back(j);
  }
  int most = 0;
  for (size_t a = 0; a < ends.size(); ++a) {
    size_t b = a;
    while (b < ends.size() && ends[b] < ends[a] + 70) ++b;
    most = std::max(most, int(b - a));
  }
  return most;
}

// Every pixel of the vortex reads the line at its own start, -212 to 569,
// then 20 bytes further each frame for 404 frames (the scene clamps a start
// before the line to its first byte). The arms are bright against dark
// troughs, so no single pixel may pass that through faster than a flash
// or two a second.
TEST(ColourSequences, VortexPixelsFlashAtMostTwiceASecond) {
  const std::vector<double> light = VortexLight();
  int worst = 0, worstStart = 0;
  for (int start = -212; start <= 569; ++start) {
    std::vector<double> run;
    for (int j = 0; j < 404; ++j) run.push_back(light[size_t(std::max(start + 20 * j, 0))]);
    const int flashes = MostFlashesASecond(run);
    if (flashes > worst) worst = flashes, worstStart = start;
  }
  EXPECT_LE(worst, 2) << "a pixel starting at byte " << worstStart;
}

// The counter itself: a run that swings fully four times in 70 steps counts
// four flashes; one that swings by less than 0.10 counts none.
TEST(ColourSequences, FlashCounterCountsFullSwingsOnly) {
  std::vector<double> fast, faint;
  for (int j = 0; j < 140; ++j) {
    fast.push_back(0.3 + 0.25 * std::cos(6.2831853 * 4 * j / 70.0));
    faint.push_back(0.3 + 0.045 * std::cos(6.2831853 * 8 * j / 70.0));
  }
  EXPECT_EQ(MostFlashesASecond(fast), 4);
  EXPECT_EQ(MostFlashesASecond(faint), 0);
}

// The vortex is the storm's sea: every colour a cool slate or teal, red
// never above green or blue, and green and blue kept close, so the whole
// frame reads as one water with the gold of the credits over it.
TEST(ColourSequences, VortexIsTheStormSea) {
  const Decoded& d = Picture("PICS\\credsky.pcx");
  const Decoded& shown = Picture("PICS\\credz2.pcx");
  for (size_t i = 0; i < 8630; ++i) {
    const std::array<int, 3> c = shown.Colour(d.pixels[i]);
    ASSERT_LE(c[0], std::min(c[1], c[2])) << "byte " << i;
    ASSERT_LE(std::abs(c[1] - c[2]), 24) << "byte " << i;
  }
}

// The swirl keeps to the night of the lighthouse picture: away from the
// lamp's swell at its opening and its gold glints every colour of it is a
// navy, blue, violet or plum, blue the strongest of its components.
TEST(ColourSequences, SwirlKeepsToTheNight) {
  const Decoded& d = Picture("PICs\\qnarkpal.pcx");
  for (size_t i = kSwirlOpened; i < 6800; ++i) {
    if (std::any_of(std::begin(kSwirlGlints), std::end(kSwirlGlints),
                    [&](const size_t* g) { return g[0] <= i && i < g[1]; }))
      continue;
    const std::array<int, 3> c = d.Colour(d.pixels[i]);
    ASSERT_GE(c[2], c[0]) << "byte " << i;
    ASSERT_GE(c[2], c[1]) << "byte " << i;
  }
}

// Every pixel of the swirl runs through its line several times a second: a
// colour of it that was saturated red (red four fifths of the linear light)
// would make its crests count as red flashes against the troughs.
TEST(ColourSequences, SwirlNeverTurnsSaturatedRed) {
  const Decoded& d = Picture("PICs\\qnarkpal.pcx");
  for (size_t i = 0; i < 6800; ++i) {
    const std::array<int, 3> c = d.Colour(d.pixels[i]);
    double linear[3];
    for (int k = 0; k < 3; ++k) {
      const double v = (c[k] >> 2) * 255 / 63 / 255.0;
      linear[k] = v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    }
    ASSERT_LT(linear[0], 0.78 * (linear[0] + linear[1] + linear[2])) << "byte " << i;
  }
}

// Mean luminance of the columns x0 .. x1 - 1 over rows y0 .. y1 - 1.
double BandLuminance(const Decoded& d, int x0, int x1, int y0, int y1) {
  double sum = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) sum += StoredLuminance(d.Colour(d.At(x, y)));
  return sum / double((x1 - x0) * (y1 - y0));
}

struct HullBand {
  const char* what;
  int from, to;           // columns from each gunwale (texU round the girth)
  double low, high;       // its luminance over that of the planks between
  int v0 = 28, v1 = 232;  // the rows measured, stern to bow
};

// The mesh maps the mast and the yard onto texels of the hull's bottom,
// rows 60 to 197 near the keel; the bottom's own light is measured fore of
// them, and the spars are measured on their own.
constexpr int kSparRowsFirst = 60, kSparRowsEnd = 198;

// The boat over the whirlpool ends a few dozen pixels wide: its hull is
// modelled in light from the gunwale down, a lit rail over a dark sheer in
// its shadow, a pale rubbing strake, the planks, a pale boot-top and a
// bottom in shade, on both sides of the keel alike, so it reads as a hull.
TEST(WhirlTextures, HullIsMarkedAtSheerAndWaterline) {
  const Decoded& d = Picture("PICS\\boattxt3.pcx");
  const HullBand kBands[] = {{"rail", 0, 2, 0.9, 10},
                             {"sheer", 4, 10, 0, 0.3},
                             {"rubbing strake", 12, 14, 1.4, 10},
                             {"boot-top", 63, 67, 1.2, 10},
                             {"bottom", 72, 126, 0.2, 0.75, kSparRowsEnd, 232}};
  for (const bool fromRight : {false, true}) {
    auto columns = [&](int from, int to) {
      return fromRight ? std::pair{255 - to, 256 - from} : std::pair{from, to + 1};
    };
    const auto [p0, p1] = columns(20, 55);
    const double planks = BandLuminance(d, p0, p1, 28, 232);
    for (const HullBand& b : kBands) {
      const auto [x0, x1] = columns(b.from, b.to);
      const double ratio = BandLuminance(d, x0, x1, b.v0, b.v1) / planks;
      EXPECT_GE(ratio, b.low) << b.what << (fromRight ? " right" : " left");
      EXPECT_LE(ratio, b.high) << b.what << (fromRight ? " right" : " left");
    }
  }
}

// The planks are clinker strakes lit from above: each strake is brightest
// along its upper edge and shades down to the dark lap of the one below,
// and the side darkens from the rubbing strake toward the bilge, so the
// planking reads by its relief rather than by painted grain.
TEST(WhirlTextures, HullStrakesAreLitAboveAndShadedToTheLap) {
  const Decoded& d = Picture("PICS\\boattxt3.pcx");
  constexpr int kFirst = 15, kWidth = 12, kStrakes = 3;
  std::vector<double> tops, laps;
  for (const bool fromRight : {false, true}) {
    auto band = [&](int from, int to) {
      return fromRight ? BandLuminance(d, 255 - to, 256 - from, 28, 232)
                       : BandLuminance(d, from, to + 1, 28, 232);
    };
    for (int k = 0; k < kStrakes; ++k) {
      const int first = kFirst + k * kWidth;
      const double lap = band(first, first + 1), top = band(first + 2, first + 4);
      const double bottom = band(first + kWidth - 3, first + kWidth - 1);
      EXPECT_GE(top, bottom * 1.1) << "strake " << k << (fromRight ? " right" : " left");
      EXPECT_LE(lap, bottom * 0.85) << "strake " << k << (fromRight ? " right" : " left");
      tops.push_back(top);
    }
    EXPECT_GE(tops[tops.size() - kStrakes], tops.back() * 1.15) << (fromRight ? "right" : "left");
  }
}

// Below the boot-top the hull is wet wood turned from the light: as warm
// as the planks above (red well above blue, nothing of the water's teal,
// which would read as holes in the hull), darker than they are and
// darkening toward the keel, on both sides alike. The keel's own texels,
// and those where the mesh maps the mast and the yard, stay warm wood.
TEST(WhirlTextures, HullBottomIsWetWoodInShade) {
  const Decoded& d = Picture("PICS\\boattxt3.pcx");
  auto meanOver = [&](int x0, int x1, int v0, int v1, bool besideSpars) {
    std::array<double, 4> m{};  // red, green, blue, luminance
    int count = 0;
    for (int v = v0; v < v1; ++v) {
      if (besideSpars && v >= kSparRowsFirst && v < kSparRowsEnd) continue;
      for (int u = x0; u < x1; ++u, ++count) {
        const auto c = d.Colour(d.At(u, v));
        for (int k = 0; k < 3; ++k) m[size_t(k)] += c[size_t(k)];
        m[3] += StoredLuminance(c);
      }
    }
    for (double& x : m) x /= double(count);
    return m;
  };
  auto mean = [&](int x0, int x1) { return meanOver(x0, x1, 28, 232, true); };
  for (const auto& [u0, u1, v0, v1] : {std::array{102, 154, 60, 168}, {77, 102, 109, 198}}) {
    const auto spar = meanOver(u0, u1, v0, v1, false);
    EXPECT_GT(spar[0], spar[2] * 1.3) << "spar at " << u0 << ", " << v0;
  }
  for (const bool fromRight : {false, true}) {
    auto band = [&](int from, int to) {
      return fromRight ? mean(255 - to, 256 - from) : mean(from, to + 1);
    };
    const auto planks = band(20, 55), shade = band(70, 85), keel = band(104, 120);
    const char* side = fromRight ? " right" : " left";
    EXPECT_GT(planks[0], planks[2] * 1.3) << "planks" << side;
    for (const auto& bottom : {shade, keel}) {
      EXPECT_GT(bottom[0], bottom[2] * 1.3) << "bottom" << side;
      EXPECT_GE(bottom[1], bottom[2]) << "bottom" << side;
      EXPECT_LE(bottom[3], planks[3] * 0.6) << "bottom" << side;
    }
    EXPECT_LE(keel[3], shade[3]) << side;
    const auto spine = band(123, 127);
    EXPECT_GT(spine[0], spine[2] * 1.3) << "keel" << side;
  }
}

// The sail is sewn cloth, not planking: down the sail (texV) a few seams
// run between broad cloths, each only a slight shade line (no stripe under
// seven tenths of the cloth's luminance, which would read as grain) with the lit edge of the next
// cloth beside it, while across the sail no row of the body is darker than its neighbours.
TEST(WhirlTextures, SailIsSewnInClothsFromYardToFoot) {
  const Decoded& d = Picture("PICS\\sailbw2.pcx");
  auto light = [&](int u, int v) { return StoredLuminance(d.Colour(d.At(u, v))); };
  std::vector<double> column(256), row(256);
  for (int u = 40; u < 230; ++u)
    for (int v = 60; v < 150; ++v)
      column[size_t(u)] += light(u, v) / 90, row[size_t(v)] += light(u, v) / 190;
  auto dips = [](const std::vector<double>& m, int from, int to, double depth) {
    std::vector<int> at;
    for (int i = from + 3; i < to - 3; ++i)
      if (m[size_t(i)] < depth * std::min(m[size_t(i - 3)], m[size_t(i + 3)]) &&
          m[size_t(i)] <= std::min(m[size_t(i - 1)], m[size_t(i + 1)]))
        at.push_back(i);
    return at;
  };
  const std::vector<int> seams = dips(column, 40, 230, 0.97);
  EXPECT_GE(seams.size(), 3u);
  EXPECT_LE(seams.size(), 5u);
  for (int i : dips(column, 40, 230, 0.7)) ADD_FAILURE() << "a dark stripe at column " << i;
  for (int i : seams) {
    const double lap = std::max({column[size_t(i + 1)], column[size_t(i + 2)]});
    EXPECT_GT(lap, column[size_t(i + 5)]) << "no lit edge beside the seam at " << i;
  }
  EXPECT_TRUE(dips(row, 60, 150, 0.97).empty());
}

// The sail is lit as it billows, bright in the belly and greyer aft, and
// roped round in a dark line where the water shows beside it.
TEST(WhirlTextures, SailBillowsAndIsOutlined) {
  const Decoded& d = Picture("PICS\\sailbw2.pcx");
  const double belly = BandLuminance(d, 120, 180, 60, 120);
  const double aft = BandLuminance(d, 20, 40, 60, 120);
  double rope = 0;  // along the head, which runs from (3, 14) to (250, 27)
  for (int u = 80; u < 200; ++u)
    rope += StoredLuminance(d.Colour(d.At(u, int(std::lround(14 + (u - 3) * 13.0 / 247))))) / 120;
  EXPECT_GE(belly, aft * 1.3);
  EXPECT_LE(rope, belly * 0.3);
}

// The polar pattern flows six rows a frame, and its turn closes where angle
// 157 (row r, column 157) meets angle -156 (row r - 1, column 100). A
// pixel's change over a frame's six rows is a small part of its change over
// 64 rows (a quarter of the repeat), and the closing step is no larger than
// a step between neighbours across.
TEST(Pattern, FlowsSlowlyAndClosesItsTurn) {
  const Decoded& d = Picture("pics\\mat1.pcx");
  auto step = [&](int x0, int y0, int x1, int y1) {
    return double(
        ColourDistance(d.Colour(d.At(x0 & 255, y0 & 255)), d.Colour(d.At(x1 & 255, y1 & 255))));
  };
  double across = 0, frame = 0, quarter = 0, closing = 0;
  for (int r = 0; r < 256; ++r) {
    for (int c = 0; c < 256; ++c) {
      across += step(c, r, c + 1, r);
      frame += step(c, r, c, r + 6);
      quarter += step(c, r, c, r + 64);
    }
    closing += step(157, r, 100, r - 1);
  }
  across /= 256 * 256, frame /= 256 * 256, quarter /= 256 * 256, closing /= 256;
  EXPECT_LE(frame, quarter * 0.5) << "quarter " << quarter;
  EXPECT_LE(closing, across * 1.5 + 2) << "across " << across;
}

// Direction changes in one period of a cyclic series, each a change of at
// least `step` from the extreme reached since the last (with a step of
// 0.10 in luminance, the transitions the flash rule counts). The series is
// walked twice and the second walk counted, so where it starts does not
// matter.
template <typename T>
int CyclicTurns(const std::vector<T>& v, T step) {
  int changes = 0, direction = 0;
  T low = v[0], high = v[0], extreme = v[0];
  for (size_t i = 0; i < 2 * v.size(); ++i) {
    const T x = v[i % v.size()];
    const bool counted = i >= v.size();
    if (direction == 0) {
      low = std::min(low, x), high = std::max(high, x);
      if (x >= low + step || x <= high - step) direction = x >= low + step ? +1 : -1, extreme = x;
    } else if (direction * (x - extreme) > 0) {
      extreme = x;
    } else if (direction * (extreme - x) >= step) {
      direction = -direction, extreme = x, changes += counted;
    }
  }
  return changes;
}

// The polar pattern is one smooth wave: down every column (the outward
// flow) the arms rise and fall three times, and along every row five times
// round the turn (which shows 58 of the row's columns twice), with no ripple
// between. The broad foam crest that passes once a repeat is counted as the
// crest it covers (all that lies a flash's tenth above the troughs counts as
// crest), and where it spans a trough it joins two crests into one, so a
// column may show two crests and a row three. Direction changes are counted
// past a hysteresis of three ramp entries, so the rounding of a crest does
// not count.
TEST(Pattern, IsOneSmoothSpiralWave) {
  const Decoded& d = Picture("pics\\mat1.pcx");
  double lowest = 1;
  for (uint8_t p : d.pixels) lowest = std::min(lowest, RelativeLuminance(d.Colour(p)));
  int crest = 0;
  for (uint8_t p : d.pixels)
    if (RelativeLuminance(d.Colour(p)) < lowest + 0.1) crest = std::max(crest, int(p));
  for (int i = 0; i < 256; ++i) {
    std::vector<int> column, row;
    for (int j = 0; j < 256; ++j)
      column.push_back(std::min(crest, int(d.At(i, j)))),
          row.push_back(std::min(crest, int(d.At(j, i))));
    EXPECT_GE(CyclicTurns(column, 3), 4) << "column " << i;
    EXPECT_LE(CyclicTurns(column, 3), 6) << "column " << i;
    EXPECT_GE(CyclicTurns(row, 3), 6) << "row " << i;
    EXPECT_LE(CyclicTurns(row, 3), 10) << "row " << i;
  }
}

// The flowing pattern: the mean colour step across the row wrap (row 255 to
// row 0) and across the linear column wrap (row r column 255 to row r + 1
// column 0) is no larger than between ordinary neighbours.
TEST(Pattern, TilesWithoutSeams) {
  const Decoded& d = Picture("pics\\mat1.pcx");
  auto step = [&](int x0, int y0, int x1, int y1) {
    return double(ColourDistance(d.Colour(d.At(x0, y0)), d.Colour(d.At(x1 & 255, y1 & 255))));
  };
  double across = 0, down = 0, rowWrap = 0, columnWrap = 0;
  for (int i = 0; i < 256; ++i) {
    for (int j = 0; j < 255; ++j) across += step(j, i, j + 1, i), down += step(i, j, i, j + 1);
    rowWrap += step(i, 255, i, 0);
    columnWrap += step(255, i, 0, i + 1);
  }
  across /= 255 * 256, down /= 255 * 256, rowWrap /= 256, columnWrap /= 256;
  EXPECT_LE(rowWrap, down * 1.5 + 2);
  EXPECT_LE(columnWrap, across * 1.5 + 2);
}

// Luminance down one column of the flowing pattern, the series a pixel of
// the screen runs through, 256 rows a repeat.
std::vector<double> PatternColumn(int c) {
  const Decoded& d = Picture("pics\\mat1.pcx");
  std::vector<double> light(256);
  for (int r = 0; r < 256; ++r) light[size_t(r)] = RelativeLuminance(d.Colour(d.At(c, r)));
  return light;
}

// A pixel of the whirlpool runs down its column five times round the wave a
// second, a repeat every 0.61 s. The plain arms change by less than a flash;
// the foam is a pale broad crest that comes once down a column, so nearly
// every pixel makes one rise and one fall a repeat, under two flashes a
// second, and none more than two. Its peak stays pale rather than white so
// that its sweep over a quarter of the screen stays well inside the limit.
TEST(Pattern, MeetsFoamOnceARepeat) {
  const Decoded& d = Picture("pics\\mat1.pcx");
  double brightest = 0;
  for (uint8_t p : d.pixels) brightest = std::max(brightest, RelativeLuminance(d.Colour(p)));
  EXPECT_GE(brightest, 0.45) << "the foam is not pale";
  int foamed = 0, twice = 0;
  for (int c = 0; c < 256; ++c) {
    const int n = CyclicTurns(PatternColumn(c), 0.1);
    EXPECT_LE(n, 4) << "column " << c;
    foamed += n >= 2, twice += n > 2;
  }
  EXPECT_GE(foamed, 240);
  EXPECT_LE(twice, 16);
}

// The arms are one smooth wave: down every column they rise as often as
// they fall, and nearly all of the column's light lies in the wave's three
// cycles and the few harmonics of the foam crest, not in sharp edges.
// Between the crests the water is deep: a third of it, the broad foam
// covering much of the rest once a repeat.
TEST(Pattern, ArmsRiseAndFallSmoothly) {
  int rising = 0, falling = 0, deep = 0;
  double total = 0, sharp = 0;
  constexpr int kSmoothHarmonics = 12;
  for (int c = 0; c < 256; ++c) {
    const std::vector<double> light = PatternColumn(c);
    double mean = 0;
    for (double y : light) mean += y / 256;
    for (int r = 0; r < 256; ++r) {
      const double here = light[size_t(r)], next = light[size_t((r + 1) & 255)];
      rising += next > here, falling += next < here, deep += here < 0.03;
      total += (here - mean) * (here - mean);
    }
    for (int k = kSmoothHarmonics + 1; k < 128; ++k) {
      double re = 0, im = 0;
      for (int r = 0; r < 256; ++r)
        re += (light[size_t(r)] - mean) * std::cos(6.283185307 * k * r / 256),
            im += (light[size_t(r)] - mean) * std::sin(6.283185307 * k * r / 256);
      sharp += 2 * (re * re + im * im) / 256;
    }
  }
  EXPECT_LE(sharp, total * 0.01) << "of " << total;
  EXPECT_NEAR(double(rising) / double(falling), 1, 0.1)
      << "rising " << rising << " falling " << falling;
  EXPECT_GE(deep, 256 * 256 / 3) << "of " << 256 * 256;
}

// The boat stands out from the whirl by family as well as by light: the
// water is sea-green and teal in every colour, foam included (red the
// least, green and blue close), the sail's and the hull's mean colours are
// warm (red above blue).
TEST(WhirlTextures, StandWarmAgainstTheColdWater) {
  const Decoded& water = Picture("pics\\mat1.pcx");
  for (size_t i = 0; i < water.pixels.size(); ++i) {
    const std::array<int, 3> c = water.Colour(water.pixels[i]);
    ASSERT_LT(c[0], std::min(c[1], c[2])) << "byte " << i;
    ASSERT_LE(std::abs(c[1] - c[2]), std::max(c[1], c[2]) / 4 + 2) << "byte " << i;
  }
  for (const char* name : {"PICS\\sailbw2.pcx", "PICS\\boattxt3.pcx"}) {
    const Decoded& d = Picture(name);
    std::array<double, 3> mean{};
    for (uint8_t p : d.pixels)
      for (int k = 0; k < 3; ++k) mean[k] += d.Colour(p)[k];
    EXPECT_GT(mean[0], mean[2] * 1.1) << name;
  }
}

// The bowl shows picture rows t + 39 to t + 205 at scroll row t (t + 128 in
// the middle of the frame), and t runs from 0 to 950 at 35 rows a second.
// The generator says where each line of lettering lies; the tests read the
// picture inside and around those boxes.

// A texel of a line's letters rather than of the backdrop: gold is far
// redder than blue, sea-glass far greener than red, and the night, dusk
// and dawn of the backdrop are neither.
bool LetterTexel(const std::array<int, 3>& c, bool warm) {
  return warm ? c[0] - c[2] >= 90 : c[1] - c[0] >= 45;
}

struct LineTexels {
  std::vector<double> own;  // luminance of the texels of the line's own hue, sorted
  int other = 0, area = 0;
};

LineTexels TexelsOf(const Decoded& d, const artgen::GreetingsLine& line) {
  LineTexels t;
  for (int y = line.y0; y < line.y1; ++y)
    for (int x = line.x0; x < line.x1; ++x) {
      const auto c = d.Colour(d.At(x, y));
      ++t.area;
      if (LetterTexel(c, line.warm)) t.own.push_back(RelativeLuminance(c));
      if (LetterTexel(c, !line.warm)) ++t.other;
    }
  std::sort(t.own.begin(), t.own.end());
  return t;
}

// The backdrop behind a line: the median luminance of the texels of the
// middle columns, where the names pass, in the line's rows that belong to
// no name's hue (its outline is thin, so the median lands on the backdrop).
double BackdropBehind(const Decoded& d, const artgen::GreetingsLine& line) {
  std::vector<double> backdrop;
  for (int y = line.y0; y < line.y1; ++y)
    for (int x = 96; x < 160; ++x) {
      const auto c = d.Colour(d.At(x, y));
      if (!LetterTexel(c, true) && !LetterTexel(c, false)) backdrop.push_back(RelativeLuminance(c));
    }
  std::sort(backdrop.begin(), backdrop.end());
  return backdrop.empty() ? 0 : backdrop[backdrop.size() / 2];
}

// The first and last rows that hold texels of the line's own hue.
std::pair<int, int> RowsOf(const Decoded& d, const artgen::GreetingsLine& line) {
  int first = line.y1, last = line.y0 - 1;
  for (int y = line.y0; y < line.y1; ++y)
    for (int x = line.x0; x < line.x1; ++x)
      if (LetterTexel(d.Colour(d.At(x, y)), line.warm)) first = std::min(first, y), last = y;
  return {first, last};
}

// A heading in the first view, then a crew about every second, the last
// line reaching mid-bowl as the scroll ends and nothing beyond what is seen.
TEST(Greetings, NamesArriveSteadilyThroughTheScroll) {
  const std::vector<artgen::GreetingsLine> lines = artgen::GreetingsLines();
  ASSERT_GE(lines.size(), 28u) << "a heading and at least 26 crews";
  EXPECT_GE(lines.front().y0, 39) << "the heading shows whole in the first frame";
  EXPECT_LE(lines.front().y1, 150) << "the heading shows in the first frame";
  EXPECT_GE(lines.back().y1, 1078) << "the last line reaches mid-bowl by the end";
  EXPECT_LE(lines.back().y1, 1155) << "the last line is seen before the end";
  for (size_t i = 1; i < lines.size(); ++i)
    EXPECT_LE(lines[i].y0 - lines[i - 1].y0, 70)
        << "two seconds without a name, after " << lines[i - 1].text;
}

// The bowl bends the picture's sides out of the frame as it sways, so every
// line keeps to the middle columns; lines are separate, never run together:
// a clear row at least between the letters of one and the next.
TEST(Greetings, NamesKeepToTheMiddleAndApart) {
  const Decoded& d = Picture("PICS\\greet256.pcx");
  const std::vector<artgen::GreetingsLine> lines = artgen::GreetingsLines();
  for (size_t i = 0; i < lines.size(); ++i) {
    const artgen::GreetingsLine& l = lines[i];
    EXPECT_GE(l.x0, 36) << l.text;
    EXPECT_LE(l.x1, 220) << l.text;
    EXPECT_LE(l.y1 - l.y0, 40) << l.text << " is too tall for its place";
    if (i == 0) continue;
    EXPECT_GE(RowsOf(d, l).first, RowsOf(d, lines[i - 1]).second + 2)
        << l.text << " runs into the line above";
  }
}

// Every line is drawn where it is said to lie, in its own hue: gold and
// sea-glass take turns so that neighbours stay apart on the bowl, and no
// texel of the sky the crews pass could pass for either. (The closing
// lines stand in the dawn, gold itself, by their dark outline.)
TEST(Greetings, NamesTakeTurnsInHueOnABackdropOfNeither) {
  const Decoded& d = Picture("PICS\\greet256.pcx");
  const std::vector<artgen::GreetingsLine> lines = artgen::GreetingsLines();
  std::vector<bool> inLine(size_t(d.width) * d.height, false);
  for (size_t i = 0; i < lines.size(); ++i) {
    const artgen::GreetingsLine& l = lines[i];
    EXPECT_EQ(l.warm, i % 2 == 0) << l.text << " has its neighbour's hue";
    const LineTexels t = TexelsOf(d, l);
    EXPECT_GE(t.own.size(), size_t(t.area) / 10) << l.text << " is not drawn where it lies";
    EXPECT_LE(t.other, t.area / 100) << l.text << " carries its neighbour's hue";
    for (int y = l.y0; y < l.y1; ++y)
      for (int x = l.x0; x < l.x1; ++x) inLine[size_t(y) * d.width + x] = true;
  }
  const auto closing = std::find_if(lines.begin(), lines.end(), [](const artgen::GreetingsLine& l) {
    return l.style == artgen::GreetingsStyle::kClosing;
  });
  ASSERT_NE(closing, lines.end());
  int mistaken = 0;
  for (int y = 0; y < closing->y0; ++y)
    for (int x = 0; x < d.width; ++x) {
      const auto c = d.Colour(d.At(x, y));
      mistaken +=
          !inLine[size_t(y) * d.width + x] && (LetterTexel(c, true) || LetterTexel(c, false));
    }
  EXPECT_EQ(mistaken, 0) << "backdrop texels in a name's hue";
}

// The bowl sways and scrolls, sweeping every stroke past the screen's small
// patches several times a second. The sky behind the names starts as night
// and brightens toward the dawn; every line stands on a glow of its own, and
// the faces stand above it by enough to read but not so far that the
// strokes sweeping by make those patches flicker, and no face glares.
TEST(Greetings, NamesStandOutOfABrighteningSkyWithoutGlare) {
  const Decoded& d = Picture("PICS\\greet256.pcx");
  const std::vector<artgen::GreetingsLine> lines = artgen::GreetingsLines();
  for (size_t i = 0; i < lines.size(); ++i) {
    const artgen::GreetingsLine& l = lines[i];
    const LineTexels t = TexelsOf(d, l);
    ASSERT_FALSE(t.own.empty()) << l.text;
    const double median = t.own[t.own.size() / 2], bright = t.own[t.own.size() * 9 / 10];
    const double around = BackdropBehind(d, l);
    EXPECT_GE(median, 0.12) << l.text << " is too dim to read";
    EXPECT_LE(bright, 0.5) << l.text << " glares";
    EXPECT_GE(around, 0.01) << "the sky round " << l.text << " is black";
    EXPECT_GE(median - around, 0.06) << l.text << " does not stand out of the backdrop";
    EXPECT_LE(median - around, 0.2)
        << l.text << " is bright enough against the backdrop to flicker";
  }
  EXPECT_GE(BackdropBehind(d, lines.back()), 3 * BackdropBehind(d, lines.front()))
      << "the sky behind the closing line is no brighter than the night at the start";
}

// The median luminance of the texels of a line's own hue.
double FaceLight(const Decoded& d, const artgen::GreetingsLine& line) {
  const LineTexels t = TexelsOf(d, line);
  return t.own.empty() ? 0 : t.own[t.own.size() / 2];
}

// The finale's music begins at scroll row 268, when the bowl's lowest row
// in view is 473: every line that comes into view after that is set in a
// style above the plain one, the closing lines in the brightest, and each
// style's faces are brighter than the one before's, hue for hue.
TEST(Greetings, TheFinaleBringsBrighterStyles) {
  using artgen::GreetingsStyle;
  constexpr int kFinaleRow = 473;
  const Decoded& d = Picture("PICS\\greet256.pcx");
  const std::vector<artgen::GreetingsLine> lines = artgen::GreetingsLines();
  ASSERT_GE(lines.size(), 2u);
  for (const artgen::GreetingsLine& l : lines) {
    if (l.y0 >= kFinaleRow) {
      EXPECT_NE(l.style, GreetingsStyle::kPlain) << l.text;
    }
    if (l.y1 < kFinaleRow) {
      EXPECT_EQ(l.style, GreetingsStyle::kPlain) << l.text;
    }
  }
  EXPECT_EQ(lines.back().style, GreetingsStyle::kClosing);
  EXPECT_EQ(lines[lines.size() - 2].style, GreetingsStyle::kClosing);
  std::map<std::pair<GreetingsStyle, bool>, std::vector<double>> light;
  for (const artgen::GreetingsLine& l : lines) light[{l.style, l.warm}].push_back(FaceLight(d, l));
  const auto mean = [&](GreetingsStyle style, bool warm) {
    const std::vector<double>& v = light[{style, warm}];
    double sum = 0;
    for (double x : v) sum += x;
    return v.empty() ? 0.0 : sum / double(v.size());
  };
  for (bool warm : {true, false}) {
    EXPECT_GT(mean(GreetingsStyle::kShowpiece, warm), mean(GreetingsStyle::kPlain, warm) + 0.01)
        << (warm ? "gold" : "sea-glass") << " showpiece is no brighter than plain";
    EXPECT_GT(mean(GreetingsStyle::kClosing, warm), mean(GreetingsStyle::kShowpiece, warm) + 0.01)
        << (warm ? "gold" : "sea-glass") << " closing is no brighter than the showpiece";
  }
}

// Outside every line of lettering, the texels brighter than all the sky
// four texels round them: stars in the night and after the dawn, and the
// glaring ones: the sun at the foot, and any elsewhere.
struct SkyLights {
  int stars = 0, starsAfterDawn = 0, sun = 0, sunElsewhere = 0;
};

SkyLights CountSkyLights(const Decoded& d) {
  const std::vector<artgen::GreetingsLine> lines = artgen::GreetingsLines();
  std::vector<bool> inLine(size_t(d.width) * d.height, false);
  for (const artgen::GreetingsLine& l : lines)
    for (int y = std::max(0, l.y0 - 12); y < std::min(d.height, l.y1 + 12); ++y)
      for (int x = std::max(0, l.x0 - 12); x < std::min(d.width, l.x1 + 12); ++x)
        inLine[size_t(y) * d.width + x] = true;
  SkyLights s;
  for (int y = 4; y < d.height - 4; ++y)
    for (int x = 4; x < d.width - 4; ++x) {
      if (inLine[size_t(y) * d.width + x]) continue;
      const double here = RelativeLuminance(d.Colour(d.At(x, y)));
      if (here > 0.7) (std::abs(x - 128) < 40 && y > 1100 ? s.sun : s.sunElsewhere) += 1;
      double ring = 0;
      for (auto [dx, dy] : {std::pair{-4, 0}, {4, 0}, {0, -4}, {0, 4}})
        ring = std::max(ring, RelativeLuminance(d.Colour(d.At(x + dx, y + dy))));
      if (here - ring > 0.05 && here < 0.7) {
        if (y < 560) ++s.stars;
        if (y >= 600 && y < 1000) ++s.starsAfterDawn;
      }
    }
  return s;
}

// The sky builds through the scroll: stars in the night where it starts,
// none once the dawn comes up, and the sun's disc rising into the last
// view, the one light of the picture that bright.
TEST(Greetings, StarsInTheNightAndTheSunAtTheEnd) {
  const SkyLights s = CountSkyLights(Picture("PICS\\greet256.pcx"));
  EXPECT_GE(s.stars, 40) << "no stars in the night";
  EXPECT_LE(s.starsAfterDawn, 20) << "stars or sparks in the dawn";
  EXPECT_GE(s.sun, 1000) << "no sun at the foot of the picture";
  EXPECT_EQ(s.sunElsewhere, 0) << "glare away from the sun";
}

// The bowl magnifies each texel to a few pixels, so a detail one texel
// across shows as a square that crawls as the bowl sways: inside every
// line, few texels of the letters stand apart in brightness from both of
// their neighbours across or both of their neighbours down. (A bevel with
// a bright ridge one texel wide makes about one in ten do so.)
TEST(Greetings, LetterEdgesHaveNoOneTexelDetails) {
  const Decoded& d = Picture("PICS\\greet256.pcx");
  const auto light = [&](int x, int y) { return RelativeLuminance(d.Colour(d.At(x, y))); };
  const auto apart = [](double a, double here, double b) {
    return (here - a > 0.08 && here - b > 0.08) || (a - here > 0.08 && b - here > 0.08);
  };
  int allLone = 0, allArea = 0;
  for (const artgen::GreetingsLine& l : artgen::GreetingsLines()) {
    int lone = 0, area = 0;
    for (int y = std::max(1, l.y0); y < std::min(d.height - 1, l.y1); ++y)
      for (int x = std::max(1, l.x0); x < std::min(d.width - 1, l.x1); ++x) {
        if (!LetterTexel(d.Colour(d.At(x, y)), l.warm)) continue;
        ++area;
        const double here = light(x, y);
        lone += apart(light(x - 1, y), here, light(x + 1, y)) ||
                apart(light(x, y - 1), here, light(x, y + 1));
      }
    EXPECT_LE(lone, area / 6) << l.text << " has texels that stand alone";
    allLone += lone, allArea += area;
  }
  EXPECT_LE(allLone, allArea / 16) << "the letters have texels that stand alone";
}

// The finale's backdrop, read down the picture's edge columns where no
// name reaches: night blue where the scroll starts, warm where it ends, and
// no step between neighbouring rows that a sweep of the bowl would show.
TEST(Greetings, BackdropWarmsFromNightToDawnWithoutSteps) {
  const Decoded& d = Picture("PICS\\greet256.pcx");
  auto edge = [&](int y) {
    std::array<double, 3> sum{};
    for (int x : {0, 1, 2, 253, 254, 255})
      for (int c = 0; c < 3; ++c) sum[size_t(c)] += d.Colour(d.At(x, y))[size_t(c)] / 6.0;
    return sum;
  };
  const struct {
    int row;
    bool warm;
  } kRows[] = {{0, false}, {200, false}, {600, false}, {1200, true}, {1279, true}};
  for (const auto& r : kRows) {
    const auto c = edge(r.row);
    EXPECT_EQ(c[0] > c[2], r.warm) << "row " << r.row;
  }
  for (int y = 1; y < d.height; ++y) {
    const auto a = edge(y - 1), b = edge(y);
    for (int c = 0; c < 3; ++c)
      EXPECT_LE(std::abs(a[size_t(c)] - b[size_t(c)]), 12)
          << "between rows " << y - 1 << " and " << y;
  }
}

// How far apart two boxes are: positive when a gap separates them.
int Gap(const artgen::SlidePart& a, const artgen::SlidePart& b) {
  return std::max({a.x0 - b.x1, b.x0 - a.x1, a.y0 - b.y1, b.y0 - a.y1});
}

// A slide is still for five seconds, so it is read as a composition: every
// line of lettering keeps clear of the things drawn near it, of the other
// lines and of the picture's edges, and sits well inside its frame.
TEST(Slides, LetteringKeepsClearOfEverythingElse) {
  using artgen::PartKind;
  constexpr int kClear = 6, kEdge = 8;
  const std::vector<artgen::SlideLayout> slides = artgen::SlideLayouts();
  ASSERT_EQ(slides.size(), 7u);
  for (const artgen::SlideLayout& slide : slides) {
    int lines = 0;
    for (size_t i = 0; i < slide.parts.size(); ++i) {
      const artgen::SlidePart& l = slide.parts[i];
      if (l.kind != PartKind::kLettering) continue;
      ++lines;
      EXPECT_TRUE(l.x0 >= kEdge && l.y0 >= kEdge && l.x1 <= 640 - kEdge && l.y1 <= 300 - kEdge)
          << slide.name << ": line " << i << " at " << l.x0 << ", " << l.y0 << " - " << l.x1 << ", "
          << l.y1 << " touches the edge";
      for (size_t j = 0; j < slide.parts.size(); ++j) {
        const artgen::SlidePart& other = slide.parts[j];
        if (j == i || (other.kind == PartKind::kLettering && j < i)) continue;
        if (other.kind == PartKind::kFrame) {
          const int inside =
              std::min({l.x0 - other.x0, l.y0 - other.y0, other.x1 - l.x1, other.y1 - l.y1});
          EXPECT_GE(inside, kClear) << slide.name << ": line " << i << " crowds its frame";
        } else {
          EXPECT_GE(Gap(l, other), kClear) << slide.name << ": line " << i << " touches part " << j;
        }
      }
    }
    EXPECT_GE(lines, 1) << slide.name;
  }
}

// The whirl's angle wraps along the row through its eye, left of it: the
// water must run on across that row as it does across any other, or the
// slide shows a seam for its five seconds.
TEST(Slides, WhirlRunsOnWhereItsAngleWraps) {
  const Decoded& d = Picture("PICS\\virvel.pcx");
  auto rowStep = [&](int y) {
    double sum = 0;
    for (int x = 20; x < 280; ++x)
      sum += ColourDistance(d.Colour(d.At(x, y)), d.Colour(d.At(x, y + 1)));
    return sum / 260;
  };
  double typical = 0;
  for (int y = 130; y < 170; ++y)
    if (y != 149) typical += rowStep(y) / 39;
  EXPECT_LE(rowStep(149), 1.5 * typical + 1) << "typical row step " << typical;
}

// The build's files are what the generator draws, byte for byte, and a run
// of the generator draws them again the same.
TEST(Generator, WritesTheSameBytesAgain) {
  const std::vector<artgen::ArtFile> files = artgen::DrawAllPictures();
  ASSERT_EQ(files.size(), kFiles.size());
  for (const artgen::ArtFile& file : files) {
    const std::string program = "PICS\\" + file.name;
    const std::string bytes = ReadFileBytes(PathOf(program.c_str()));
    const std::vector<uint8_t> onDisk(bytes.begin(), bytes.end());
    EXPECT_TRUE(onDisk == artgen::EncodePcx(file.picture)) << file.name;
  }
}

}  // namespace
