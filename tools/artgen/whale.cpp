// The interlude under the surface after sundown: a humpback cow and her
// calf glide through dark blue water under the moonlit surface, where the
// boat's hull lies.
// The scene shows one bubble block at a time over the whale picture, right
// (over the cow) or left (over the calf), so the blocks are the scene's
// moments: the cow blows and a school of fish above her shies away; the
// calf rises toward the surface and blows, twice; a jelly beats its way up
// beside the school; the light sways. The calf, the school and the jelly
// lie wholly inside their blocks, so a block can move them without a seam.
// Every pixel of a bubble picture that does not differ from the whale
// picture is the key colour 255.
#include <algorithm>
#include <cmath>

#include "tools/artgen/artwork.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/painting.h"
#include "tools/artgen/ramp.h"
#include "tools/artgen/scenery.h"

namespace artgen {
namespace {

constexpr int W = kSlideWidth, H = kSlideHeight;
constexpr uint8_t kKey = 255;

struct Area {
  int x0, y0, x1, y1;  // right and bottom exclusive
};
constexpr Area kLeft = {220, 1, 360, 160};
constexpr Area kRight = {420, 1, 580, 160};

// Where a whale is drawn: the cow's outlines are drawn round her snout at
// (548, 218); a whale is those outlines scaled and turned about the snout
// and moved.
struct Pose {
  Point snout;
  float scale;
  float haze;  // 0 near, toward 1 lost in the blue
  float dusk;  // 0 lit, toward 1 a silhouette against the light above
  float tilt;  // radians; below 0 the head rises
};
constexpr Pose kCow = {{548, 218}, 1.0f, 0.0f, 0.0f, 0.0f};
// The calf cruising beside its mother, then twice on its way up to breathe;
// high in the water it shows dark against the moonlit surface.
constexpr Pose kCalfCruising = {{349, 128}, 0.25f, 0.12f, 0.45f, -0.06f};
constexpr Pose kCalfRising = {{348, 96}, 0.25f, 0.1f, 0.5f, -0.34f};
constexpr Pose kCalfBreathing = {{350, 62}, 0.25f, 0.08f, 0.55f, -0.18f};
// Another humpback far off in the gloom, beyond the calf.
constexpr Pose kFarWhale = {{200, 152}, 0.15f, 0.72f, 0.2f, 0.06f};
constexpr Point kBlowhole = {458, 177};  // on the cow's head, in her outlines

Point Placed(const Pose& pose, Point p) {
  const float dx = (p.x - 548) * pose.scale, dy = (p.y - 218) * pose.scale;
  const float c = std::cos(pose.tilt), s = std::sin(pose.tilt);
  return {pose.snout.x + dx * c - dy * s, pose.snout.y + dx * s + dy * c};
}
// The point of the cow's outlines that 'Placed' carries to (x, y).
Point Unplaced(const Pose& pose, float x, float y) {
  const float dx = x - pose.snout.x, dy = y - pose.snout.y;
  const float c = std::cos(pose.tilt), s = std::sin(pose.tilt);
  return {548 + (dx * c + dy * s) / pose.scale, 218 + (-dx * s + dy * c) / pose.scale};
}
Outline Placed(const Pose& pose, const Outline& outline) {
  Outline out;
  for (const Point& p : outline) out.push_back(Placed(pose, p));
  return out;
}
Point BlowholeOf(const Pose& pose) { return Placed(pose, kBlowhole); }

// A far school of small fish, faded into the blue.
void PaintFarFishes(RgbImage& image) {
  Shape school;
  for (int i = 0; i < 28; ++i) {
    const float x = 40 + 140 * HashUnit(uint32_t(i), 1, 93),
                y = 40 + 60 * HashUnit(uint32_t(i), 2, 93);
    const float size = 3 + 2 * HashUnit(uint32_t(i), 3, 93);
    school.push_back(Ellipse(x, y, size, size * 0.4f, 16));
    school.push_back({{x - size * 0.8f, y},
                      {x - size * 1.6f, y - size * 0.5f},
                      {x - size * 1.6f, y + size * 0.5f}});
  }
  Paint(image, FillShape(W, H, school), Hex(0x04182a), 0.5f);
}

// A humpback gliding right: knobbly head, long pale flippers, throat pleats.
void PaintWhale(RgbImage& image, const Pose& pose) {
  const Rgb water = Hex(0x0c2046);
  auto hazed = [&](Rgb c) { return Scale(Mix(c, water, pose.haze), 1 - pose.dusk); };
  Outline body{{548, 218}};
  CurveTo(body, {530, 172}, {410, 166}, {300, 184});
  CurveTo(body, {230, 196}, {170, 212}, {122, 213});
  CurveTo(body, {150, 224}, {240, 238}, {340, 242});
  CurveTo(body, {440, 248}, {540, 250}, {548, 218});
  Outline fluke{{130, 213}, {92, 178}, {88, 196}, {100, 210}, {62, 232}, {82, 230}, {114, 221}};
  Outline fin{{300, 186}, {322, 166}, {318, 184}};
  const Mask whale = FillShape(W, H, {Placed(pose, body), Placed(pose, fluke), Placed(pose, fin)});
  Paint(image, BlurMask(whale, std::max(4, int(24 * pose.scale))), Hex(0x000000),
        0.25f * (1 - pose.haze));
  // Shading and mottle follow the whale's own outlines, so the calf is her
  // mother in small; the back catches the light from the surface.
  PaintWith(image, whale, [&](int x, int y) {
    const Point o = Unplaced(pose, float(x), float(y));
    const float ox = o.x, oy = o.y;
    const float shade = std::clamp((oy - 172) / 70.0f, 0.0f, 1.0f);
    const float mottle = FractalNoise(ox / 14.0f, oy / 10.0f, 1 << 16, 1 << 16, 3, 92);
    const Rgb lit = Mix(Hex(0x34586c), Hex(0x081422), shade);
    // Moonlight through the ripples plays over the back in a net of caustics.
    const float net = std::pow(
        1.0f -
            std::abs(FractalNoise(float(x) / 16.0f, float(y) / 9.0f, 1 << 16, 1 << 16, 2, 90) * 2 -
                     1),
        6.0f);
    const Rgb caught = Mix(lit, Hex(0x6a94a4), net * 0.6f * (1 - shade) * (1 - shade));
    return hazed(Mix(caught, Hex(0x5a7a90), mottle * 0.3f));
  });
  Outline throat{{540, 232}};
  CurveTo(throat, {500, 250}, {420, 248}, {350, 240});
  CurveTo(throat, {420, 240}, {490, 238}, {540, 226});
  const Mask pale = FillShape(W, H, {Placed(pose, throat)});
  Paint(image, pale, hazed(Hex(0x7a98a8)), 0.85f);
  Shape pleats;
  for (int k = 0; k < 4; ++k) {
    const float y = 232 + 3.2f * float(k);
    pleats.push_back(Placed(pose, Stroke({{380, y + 2}, {460, y + 3}, {530, y - 4 + float(k)}},
                                         std::max(0.9f, 0.9f / pose.scale * 0.5f))));
  }
  Mask lines = FillShape(W, H, pleats);
  for (size_t i = 0; i < lines.cover.size(); ++i) lines.cover[i] *= pale.cover[i];
  Paint(image, lines, hazed(Hex(0x2a4050)), 0.8f);
  Shape knobs;
  for (int k = 0; k < 6; ++k)
    knobs.push_back(
        Placed(pose, Ellipse(524 - 11 * float(k), 198 + 1.5f * float(k), 2.2f, 1.6f, 12)));
  Paint(image, FillShape(W, H, knobs), hazed(Hex(0x4a6a7e)), 0.8f);
  Paint(image, FillShape(W, H, {Placed(pose, Ellipse(486, 222, 3, 2.5f))}), hazed(Hex(0x04080e)));
  Outline flipper{{452, 236}};
  CurveTo(flipper, {430, 260}, {390, 284}, {340, 292});
  CurveTo(flipper, {380, 278}, {410, 258}, {432, 234});
  const Mask flipperMask = FillShape(W, H, {Placed(pose, flipper)});
  PaintWith(image, flipperMask, [&](int x, int y) {
    const float ox = Unplaced(pose, float(x), float(y)).x;
    return hazed(Mix(Hex(0xa8c0cc), Hex(0x34506a), std::clamp((452 - ox) / 120.0f, 0.0f, 1.0f)));
  });
}

// A nearer school above the cow, every fish heading the same way; 'spread'
// loosens the school as it shies from a breath.
struct School {
  Point centre;
  float heading;  // radians, 0 to the right, below 0 upward
  float spread;
};
constexpr School kSchoolCalm = {{522, 92}, -0.1f, 1.0f};
constexpr School kSchoolShying = {{534, 68}, -0.45f, 1.2f};
constexpr School kSchoolFled = {{530, 42}, -0.25f, 1.45f};

void PaintSchool(RgbImage& image, const School& school) {
  Shape fishes;
  const float c = std::cos(school.heading), s = std::sin(school.heading);
  for (int i = 0; i < 22; ++i) {
    const float a = 6.2832f * HashUnit(uint32_t(i), 1, 96),
                d = std::sqrt(HashUnit(uint32_t(i), 2, 96)) * school.spread;
    const float x = school.centre.x + std::cos(a) * d * 30,
                y = school.centre.y + std::sin(a) * d * 18;
    const float size = 3.5f + 2 * HashUnit(uint32_t(i), 3, 96);
    // A fish the block's edge would cut in two stays out of the school.
    const float reach = size * 1.8f + 2;
    if (x - reach < float(kRight.x0) || x + reach > float(kRight.x1 - 2) ||
        y - reach < float(kRight.y0) || y + reach > float(kRight.y1 - 2))
      continue;
    const Point body[] = {{size, 0},
                          {size * 0.2f, -size * 0.42f},
                          {-size * 0.9f, 0},
                          {-size * 1.7f, -size * 0.5f},
                          {-size * 1.5f, 0},
                          {-size * 1.7f, size * 0.5f},
                          {-size * 0.9f, 0.05f},
                          {size * 0.2f, size * 0.42f}};
    Outline fish;
    for (const Point& p : body) fish.push_back({x + p.x * c - p.y * s, y + p.x * s + p.y * c});
    fishes.push_back(fish);
  }
  Paint(image, FillShape(W, H, fishes), Hex(0x02101c), 0.7f);
}

// The moon above the surface, up and to the left, where the boat lies.
constexpr Point kMoonAbove = {190, -160};
constexpr Point kBoatAbove = {150, 5};

// Open water after sundown: the surface's underside rippling silver, the
// moon's window bright in it, faint slanting shafts, the blue deepening to
// black at the floor. Dark as the coast above and in its navy, so the dive
// and the cut back read as one sea. 'sway' moves the shafts and the surface's
// ripples, as the swell above moves them.
RgbImage Water(float sway) {
  RgbImage image = MakeRgbImage(W, H);
  FillRows(image, 0, H,
           {{0, Hex(0x1e2e5c)}, {0.3f, Hex(0x0e1a3a)}, {0.6f, Hex(0x060b1c)}, {1, Hex(0x020308)}});
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      // The shafts fan out from the moon above the surface.
      const float angle = std::atan2(float(x) - kMoonAbove.x, float(y) - kMoonAbove.y);
      const float shafts =
          FractalNoise(angle * 26.0f + sway, float(y) / 400.0f, 1 << 16, 1 << 16, 3, 91);
      const float fade = std::max(0.0f, 1.0f - float(y) / 230.0f);
      Rgb c = Add(image.At(x, y), Scale(Hex(0x98b0cc), std::pow(shafts, 3.0f) * fade * 0.34f));
      const float ripple =
          FractalNoise(float(x) / 18.0f + sway, float(y) / 3.0f, 1 << 16, 1 << 16, 3, 94);
      const float surface = std::max(0.0f, 1.0f - float(y) / 18.0f);
      const float window = std::exp(-std::pow((float(x) - kMoonAbove.x) / 150.0f, 2.0f));
      const float cells = std::pow(1.0f - std::abs(ripple * 2 - 1), 4.0f);
      c = Mix(c, Hex(0xa8c8d0), surface * surface * (0.1f + 0.7f * cells) * (0.4f + 0.6f * window));
      // The afterglow behind the island, to the right above, tints the
      // surface's underside rose there, as it tints the coast's water.
      const float afterglow = std::exp(-std::pow((float(x) - 560) / 160.0f, 2.0f));
      c = Add(c, Scale(Hex(0x3a1c3a), surface * afterglow * 0.8f));
      // The moon's own glow through the surface.
      const float moon = std::hypot(float(x) - kMoonAbove.x, float(y) * 2.5f) / 150.0f;
      c = Add(c, Scale(Hex(0x3a4a50), std::max(0.0f, 1.0f - moon) * (1.0f - moon)));
      image.At(x, y) = c;
    }
  return image;
}

// Motes drifting in the water, pale near the light and fewer below; lower
// down, specks of plankton glowing blue-green in the dark.
void PaintMotes(RgbImage& image) {
  for (int i = 0; i < 700; ++i) {
    const float x = float(W) * HashUnit(uint32_t(i), 1, 97),
                y = float(H) * std::pow(HashUnit(uint32_t(i), 2, 97), 1.4f);
    const float r = 0.5f + 0.9f * HashUnit(uint32_t(i), 3, 97);
    const float light = std::max(0.15f, 1.0f - y / 240.0f);
    Paint(image, FillShape(W, H, {Ellipse(x, y, r, r, 8)}), Hex(0xa0c0c8),
          0.35f * light * (0.4f + 0.6f * HashUnit(uint32_t(i), 4, 97)));
  }
  for (int i = 0; i < 90; ++i) {
    const Point at = {float(W) * HashUnit(uint32_t(i), 1, 98),
                      150 + 140 * HashUnit(uint32_t(i), 2, 98)};
    AddGlow(image, at, 3.5f, Hex(0x0a3a34));
    Paint(image, FillShape(W, H, {Ellipse(at.x, at.y, 0.9f, 0.9f, 8)}), Hex(0x7af0d8),
          0.5f + 0.4f * HashUnit(uint32_t(i), 3, 98));
  }
}

// The boat from below: its hull a dark lens in the moon's window at the
// surface, the keel along it, a ring of ruffled water round it.
void PaintBoatAbove(RgbImage& image) {
  const Point b = kBoatAbove;
  AddGlow(image, {b.x + 20, 0}, 70, Hex(0x3a5a64));
  Paint(image, BlurMask(FillShape(W, H, {Ellipse(b.x, b.y + 8, 50, 10)}), 8), Hex(0x020810), 0.45f);
  // Bluff stern to the left, the bow pointed to the right.
  Outline hull{{b.x - 44, b.y - 3}};
  CurveTo(hull, {b.x - 44, b.y + 6}, {b.x - 10, b.y + 9}, {b.x + 20, b.y + 7});
  CurveTo(hull, {b.x + 36, b.y + 5}, {b.x + 46, b.y + 1}, {b.x + 52, b.y - 2});
  CurveTo(hull, {b.x + 30, b.y - 7}, {b.x - 20, b.y - 8}, {b.x - 44, b.y - 3});
  Paint(image, FillShape(W, H, {hull}), Hex(0x06080c));
  // Strakes catching a little light, the keel darker along the middle.
  for (float k : {-2.5f, 2.5f})
    Paint(image,
          FillShape(W, H,
                    {Stroke({{b.x - 40, b.y + k * 0.6f}, {b.x + 46, b.y - 1 + k * 0.3f}}, 0.8f)}),
          Hex(0x1c2228), 0.8f);
  Paint(image, FillShape(W, H, {Stroke({{b.x - 46, b.y}, {b.x + 50, b.y - 1.5f}}, 1.2f)}),
        Hex(0x020304));
  for (int i = 0; i < 9; ++i)
    Paint(image,
          FillShape(W, H,
                    {Ellipse(b.x - 54 + 110 * HashUnit(uint32_t(i), 1, 99),
                             b.y + 8 + 10 * HashUnit(uint32_t(i), 2, 99), 1.2f, 1.2f, 8)}),
          Hex(0xd8f0f8), 0.6f);
}

// One bubble with its rim and highlight.
void PaintBubble(RgbImage& image, float bx, float by, float r) {
  const Mask disc = FillShape(W, H, {Ellipse(bx, by, r, r)});
  const Mask inner =
      FillShape(W, H, {Ellipse(bx, by, std::max(0.3f, r - 1.4f), std::max(0.3f, r - 1.4f))});
  PaintWith(
      image, disc,
      [&](int x, int y) {
        const float d = std::hypot(float(x) - bx, float(y) - by) / r;
        return Mix(Hex(0x8ad0e4), Hex(0xe0f8ff), d * d);
      },
      0.3f);
  Mask rim = disc;
  for (size_t i = 0; i < rim.cover.size(); ++i)
    rim.cover[i] = std::max(0.0f, disc.cover[i] - inner.cover[i]);
  Paint(image, rim, Hex(0xd8f4ff), 0.8f);
  Paint(image, FillShape(W, H, {Ellipse(bx - r * 0.35f, by - r * 0.4f, r * 0.3f, r * 0.2f)}),
        Hex(0xfff8e8), 0.85f);
}

struct Bubble {
  float x, y, r;
};

// A breath: bubbles rising from a blowhole to 'top', growing as they rise,
// weaving and drifting back behind the swimming whale. Inside 'area' and
// apart from each other.
struct Breath {
  Point from;
  float top;
  float smallest, largest;
  int count;
  uint32_t seed;
};

std::vector<Bubble> Rise(const Area& area, const Breath& breath) {
  std::vector<Bubble> bubbles;
  for (int i = 0; i < 600 && int(bubbles.size()) < breath.count; ++i) {
    const float f = std::pow(HashUnit(uint32_t(i), 1, breath.seed), 0.8f);  // 0 source, 1 top
    const float y = breath.from.y - 6 - f * (breath.from.y - 6 - breath.top);
    const float r = breath.smallest + (breath.largest - breath.smallest) * f *
                                          (0.55f + 0.45f * HashUnit(uint32_t(i), 2, breath.seed));
    const float spread = 4 + 22 * f * (breath.largest / 14);
    const float x = breath.from.x - 18 * f * f * (breath.largest / 14) +
                    std::sin(y / 21.0f + float(breath.seed)) * 6 * f +
                    (HashUnit(uint32_t(i), 3, breath.seed) * 2 - 1) * spread;
    const bool inside = x - r > float(area.x0) + 3 && x + r < float(area.x1) - 3 &&
                        y - r > float(area.y0) + 2 && y + r < float(area.y1) - 3;
    const bool apart = std::none_of(bubbles.begin(), bubbles.end(), [&](const Bubble& b) {
      return std::hypot(b.x - x, b.y - y) < b.r + r + 2;
    });
    if (inside && apart) bubbles.push_back({x, y, r});
  }
  return bubbles;
}

// A breath stirs the plankton it rises through: blue-green sparks in its
// wake, beside the bubbles and never far from the column, kept well inside
// the block so their glow fades out before its edge.
void PaintStirred(RgbImage& image, const Area& area, const std::vector<Bubble>& bubbles,
                  uint32_t seed) {
  for (size_t i = 0; i < bubbles.size(); ++i)
    for (uint32_t k = 0; k < 2; ++k) {
      const Bubble& b = bubbles[i];
      const float a = 6.2832f * HashUnit(uint32_t(i), 10 + k, seed);
      const float d = b.r + 3 + 6 * HashUnit(uint32_t(i), 20 + k, seed);
      const Point at = {b.x + std::cos(a) * d, b.y + std::sin(a) * d};
      const bool inside = at.x > float(area.x0) + 10 && at.x < float(area.x1) - 10 &&
                          at.y > float(area.y0) + 10 && at.y < float(area.y1) - 12;
      if (!inside) continue;
      AddGlow(image, at, 3.0f, Hex(0x0a3430));
      Paint(image, FillShape(W, H, {Ellipse(at.x, at.y, 0.9f, 0.9f, 8)}), Hex(0x3ab8a0),
            0.4f + 0.2f * HashUnit(uint32_t(i), 30 + k, seed));
    }
}

void PaintBreath(RgbImage& image, const Area& area, const Breath& breath) {
  const std::vector<Bubble> bubbles = Rise(area, breath);
  PaintStirred(image, area, bubbles, breath.seed);
  for (const Bubble& b : bubbles) PaintBubble(image, b.x, b.y, b.r);
}

// The small bubbles that always seep from a blowhole, just above it.
void PaintTrickle(RgbImage& image, Point blowhole, float size) {
  for (int i = 0; i < 3; ++i)
    PaintBubble(image, blowhole.x - size * float(i), blowhole.y - 4 - size * 4.5f * float(i),
                size * (0.9f + 0.3f * float(i)));
}

// The floor of the bay in the gloom: a ridge of rock at the bottom corners
// with kelp swaying up from it, framing the whales as the skerry frames
// the coast.
void PaintFloor(RgbImage& image) {
  Outline ridge{{0, 300}, {0, 262}};
  CurveTo(ridge, {40, 250}, {90, 268}, {150, 286});
  CurveTo(ridge, {200, 298}, {260, 296}, {300, 300});
  Outline far{{640, 300}, {340, 300}};
  CurveTo(far, {420, 294}, {520, 286}, {580, 270});
  CurveTo(far, {610, 262}, {630, 256}, {640, 258});
  Shape kelp;
  const float roots[] = {18, 42, 70, 598, 622};
  for (int k = 0; k < 5; ++k) {
    std::vector<Point> stem;
    const float height = 90 + 60 * HashUnit(uint32_t(k), 1, 95);
    for (int i = 0; i <= 12; ++i) {
      const float f = float(i) / 12;
      stem.push_back({roots[k] + std::sin(f * 3.0f + float(k)) * 10 * f, 300 - f * height});
      if (i > 1 && i % 2 == 0)
        kelp.push_back(
            Ellipse(stem.back().x + (i % 4 == 0 ? 6.0f : -6.0f), stem.back().y, 9, 3.2f, 16));
    }
    kelp.push_back(Stroke(stem, 3.4f));
  }
  Paint(image, FillShape(W, H, kelp), Hex(0x06262a), 0.85f);
  Paint(image, FillShape(W, H, {ridge, far}), Hex(0x030c14));
}

// 1 round the middle of a bubble block, falling to 0 well inside its edges
// and its corners: what a block changes fades out in the open water, and the
// key still surrounds the change.
float InsideBlocks(int x, int y) {
  float inside = 0;
  for (const Area& area : {kLeft, kRight}) {
    const float cx = float(area.x0 + area.x1) / 2, cy = float(area.y0 + area.y1) / 2;
    const float r = std::hypot((float(x) - cx) / (0.42f * float(area.x1 - area.x0)),
                               (float(y) - cy) / (0.42f * float(area.y1 - area.y0)));
    inside = std::max(inside, std::clamp((1 - r) / 0.45f, 0.0f, 1.0f));
  }
  return inside * inside * (3 - 2 * inside);
}

// The water with its light swayed inside the bubble blocks only.
RgbImage SwayedWater(float sway) {
  RgbImage image = Water(0);
  if (sway == 0) return image;
  const RgbImage swayed = Water(sway);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      image.At(x, y) = Mix(image.At(x, y), swayed.At(x, y), InsideBlocks(x, y));
  return image;
}

// A moon jelly drifting up beside the school, its bell lit from within in
// the afterglow's rose; 'open' is 1 with the bell spread, less as it beats.
struct Jelly {
  Point bell;
  float open;
};
constexpr Jelly kJellyLow = {{550, 128}, 1.0f};
constexpr Jelly kJellyBeating = {{547, 110}, 0.7f};
constexpr Jelly kJellyHigh = {{543, 90}, 0.9f};

void PaintJelly(RgbImage& image, const Jelly& jelly) {
  const Point b = jelly.bell;
  const float rx = 7 * jelly.open + 2, ry = 5.5f - 1.5f * jelly.open;
  Shape tentacles;
  for (int k = 0; k < 5; ++k) {
    const float x = b.x - rx * 0.7f + rx * 0.35f * float(k);
    tentacles.push_back(Stroke({{x, b.y + 1},
                                {x + 2 * std::sin(float(k) + b.y * 0.2f), b.y + 9},
                                {x - 2 * std::sin(float(k) + b.y * 0.1f), b.y + 18}},
                               0.6f));
  }
  Paint(image, FillShape(W, H, tentacles), Hex(0xa08ab0), 0.45f);
  AddGlow(image, {b.x, b.y - 1}, rx * 1.8f, Hex(0x2a1a34));
  Outline bell{{b.x - rx, b.y + 1}};
  CurveTo(bell, {b.x - rx, b.y - ry * 1.3f}, {b.x + rx, b.y - ry * 1.3f}, {b.x + rx, b.y + 1});
  Paint(image, FillShape(W, H, {bell}), Hex(0xd8b0c8), 0.55f);
  Paint(image, FillShape(W, H, {Ellipse(b.x, b.y - ry * 0.35f, rx * 0.45f, ry * 0.3f, 12)}),
        Hex(0xffe0e8), 0.6f);
}

RgbImage Deep(const Pose& calf, const School& school, const Jelly& jelly, float sway) {
  RgbImage image = SwayedWater(sway);
  PaintMotes(image);
  PaintBoatAbove(image);
  PaintFarFishes(image);
  PaintJelly(image, jelly);
  PaintSchool(image, school);
  PaintFloor(image);
  PaintWhale(image, kFarWhale);
  PaintWhale(image, calf);
  PaintWhale(image, kCow);
  PaintTrickle(image, BlowholeOf(kCow), 2.2f);
  PaintTrickle(image, BlowholeOf(calf), 0.9f);
  return image;
}

// A bubble picture shows only inside its two blocks, and there only where
// it differs from the whale picture; the blocks' outer rows and columns
// stay see-through so no edge can show.
void KeyUnchanged(Picture& picture, const RgbImage& painted, const RgbImage& whale) {
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      const Rgb a = painted.At(x, y), b = whale.At(x, y);
      const bool changed =
          std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 1.5f / 255;
      const bool inside = [&] {
        for (const Area& area : {kLeft, kRight})
          if (x > area.x0 && x < area.x1 - 1 && y >= area.y0 && y < area.y1 - 1) return true;
        return false;
      }();
      if (!changed || !inside) picture.pixels[size_t(y) * W + x] = kKey;
    }
}

}  // namespace

std::vector<ArtFile> DrawWhale() {
  const RgbImage deep = Deep(kCalfCruising, kSchoolCalm, kJellyLow, 0);
  const Point cow = BlowholeOf(kCow);
  // The first picture's breaths are short puffs; the second's reach the surface.
  const Point cowAbove = {cow.x, float(kRight.y1) + 2};
  RgbImage first = Deep(kCalfRising, kSchoolShying, kJellyBeating, 0.7f),
           second = Deep(kCalfBreathing, kSchoolFled, kJellyHigh, 1.5f);
  PaintBreath(first, kRight, {cowAbove, 46, 2.5f, 12, 22, 2});
  PaintBreath(first, kLeft, {BlowholeOf(kCalfRising), 24, 1.5f, 7, 16, 1});
  PaintBreath(second, kRight, {cowAbove, 6, 2.5f, 15, 26, 4});
  PaintBreath(second, kLeft, {BlowholeOf(kCalfBreathing), 5, 1.5f, 8, 14, 3});
  Palette palette{};
  SetEntry(palette, kKey, Hex(0xff00ff));  // never shown: the key of the bubble pictures
  // Entry 255 is left out of the choice, so no bubble pixel can be the key.
  std::vector<Picture> painted = QuantisePaintings(palette, 1, 254, {&deep, &first, &second});
  // Entry 0 is shown only in the bars: the coast's night blue, so the bars
  // keep one colour through the scene.
  for (Picture& picture : painted) SetEntry(picture.palette, 0, Hex(0x0c1024));
  KeyUnchanged(painted[1], first, deep);
  KeyUnchanged(painted[2], second, deep);
  return {{"val.pcx", painted[0]}, {"bubb1c.pcx", painted[1]}, {"bubb2c.pcx", painted[2]}};
}

}  // namespace artgen
