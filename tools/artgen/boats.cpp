#include "tools/artgen/boats.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/noise.h"
#include "tools/artgen/scenery.h"

namespace artgen {
namespace {

// The boat's parts are painted on a copy of the picture while their joint
// coverage is kept, so the whole boat can be mirrored in the water and then
// laid over the picture in one piece.
struct BoatCanvas {
  RgbImage paint;
  Mask cover;
  Point at;
  float scale, heel;
  Mask Fill(const Shape& shape) const {
    Shape placed;
    for (const Outline& o : shape) placed.push_back(Place(o, scale, heel, at));
    return FillShape(paint.width, paint.height, placed);
  }
  Point Local(int x, int y) const {
    const float c = std::cos(heel), s = std::sin(heel);
    const float dx = float(x) - at.x, dy = float(y) - at.y;
    return {(dx * c + dy * s) / scale, (-dx * s + dy * c) / scale};
  }
  void Lay(const Mask& m, Rgb colour, float opacity = 1) {
    Paint(paint, m, colour, opacity);
    for (size_t i = 0; i < m.cover.size(); ++i)
      cover.cover[i] = std::max(cover.cover[i], m.cover[i] * opacity);
  }
  template <typename ColourAt>
  void LayWith(const Mask& m, ColourAt colourAt) {
    PaintWith(paint, m, colourAt);
    cover = MaxMask(cover, m);
  }
};

BoatCanvas StartBoat(const RgbImage& image, Point at, float size, float heel) {
  return {image, MakeMask(image.width, image.height), at, size / 200.0f, heel};
}

Outline LugSail() {
  Outline sail{{-66, -100}};
  CurveTo(sail, {-20, -104}, {20, -102}, {61, -96});
  CurveTo(sail, {63, -74}, {60, -52}, {54, -34});
  CurveTo(sail, {20, -30}, {-14, -30}, {-46, -33});
  CurveTo(sail, {-56, -58}, {-61, -80}, {-66, -100});
  return sail;
}

Outline LuggerHull() {
  Outline hull{{-96, -28}};
  CurveTo(hull, {-40, -19}, {50, -21}, {104, -44});
  CurveTo(hull, {100, -22}, {97, -6}, {92, 2});
  CurveTo(hull, {40, 8}, {-50, 8}, {-84, 3});
  CurveTo(hull, {-90, -8}, {-94, -18}, {-96, -28});
  return hull;
}

// The part of a shape whose neighbour toward the light lies outside it.
Mask EdgeFacing(const Mask& m, Point toward, float reach) {
  const Mask beyond =
      ShiftMask(m, int(std::lround(-toward.x * reach)), int(std::lround(-toward.y * reach)));
  Mask edge = m;
  for (size_t i = 0; i < edge.cover.size(); ++i)
    edge.cover[i] = m.cover[i] * std::clamp(1 - beyond.cover[i], 0.0f, 1.0f);
  return BlurMask(edge, 1);
}

Mask Clip(Mask m, const Mask& by) {
  for (size_t i = 0; i < m.cover.size(); ++i) m.cover[i] *= by.cover[i];
  return m;
}

// The boat mirrored below its waterline, broken into ripples that widen
// with distance, then the boat itself over the picture: the canvas holds the
// boat over the picture as it was, so only what the mirror changed is added
// where the boat leaves the water visible.
void LayInWater(RgbImage& image, const BoatCanvas& boat, float waterline, Rgb tint, uint32_t seed) {
  RgbImage water = image;
  for (int y = int(waterline) + 1; y < image.height; ++y) {
    const float below = float(y) - waterline;
    const float fade = std::clamp(0.8f - below / 140.0f, 0.0f, 0.8f);
    for (int x = 0; x < image.width; ++x) {
      const float n = ValueNoise(float(x) / 9.0f, float(y) / 1.7f, 1 << 16, 1 << 16, seed);
      const int sx = std::clamp(int(std::lround(float(x) + (n - 0.5f) * (2 + below * 0.12f))), 0,
                                image.width - 1);
      const int sy = int(std::lround(waterline - below * 1.1f));
      if (sy < 0) continue;
      const float a = boat.cover.At(sx, sy) * fade * (0.55f + 0.45f * n);
      if (a > 0) water.At(x, y) = Mix(water.At(x, y), Mix(boat.paint.At(sx, sy), tint, 0.45f), a);
    }
  }
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const float open = 1 - std::min(boat.cover.cover[i], 1.0f);
    image.pixels[i] =
        Add(boat.paint.pixels[i], Scale(Add(water.pixels[i], Scale(image.pixels[i], -1)), open));
  }
}

// The sheer of the broadside hull, stern (t = 0) to bow (t = 1).
float SheerAt(float x) {
  const float t = std::clamp((x + 96) / 200, 0.0f, 1.0f);
  return -27 + 22 * t * (1 - t) - 16 * t * t * t * t;
}

// Clinker planking: four strakes below the sheer, each lapped over the one
// below so its lower edge catches the light and throws a thin shadow, oiled
// wood with a grain along its length, darker and wet toward the waterline,
// and the rail along the top lit where it faces the sun.
void PaintPlanking(BoatCanvas& boat, const BacklitLook& look, Point toward) {
  const Mask body = boat.Fill({LuggerHull()});
  boat.LayWith(body, [&](int x, int y) {
    const Point l = boat.Local(x, y);
    const float sheer = SheerAt(l.x);
    const float depth = std::max(l.y - sheer, 0.0f) / std::max(3 - sheer, 1.0f);
    const float strake = std::min(depth * 4, 3.999f);
    const float within = strake - std::floor(strake);
    const float grain = FractalNoise(l.x / 18.0f, l.y / 1.6f, 1 << 16, 1 << 16, 3, 93) - 0.5f;
    Rgb c = Mix(look.wood, look.woodShade, std::clamp(std::floor(strake) / 3.5f, 0.0f, 1.0f));
    c = Scale(c, 1 + 0.22f * grain);
    c = Mix(c, look.rim, 0.4f * std::clamp((within - 0.78f) * 6, 0.0f, 1.0f));  // a lapped edge
    c = Mix(c, look.woodShade, 0.6f * std::clamp((0.2f - within) * 6, 0.0f, 1.0f));  // its shadow
    return Mix(c, look.wet, std::clamp((l.y + 2) / 5, 0.0f, 0.85f));  // wet at the waterline
  });
  std::vector<Point> sheer;
  for (int i = 0; i <= 24; ++i) {
    const float x = -96 + 200 * float(i) / 24;
    sheer.push_back({x, SheerAt(x) + 1.2f});
  }
  const Mask rail = Clip(boat.Fill({Stroke(sheer, 3.4f)}), body);
  boat.Lay(rail, look.wood);
  boat.Lay(Clip(EdgeFacing(rail, {toward.x * 0.3f, -1}, 1.5f), rail), look.rim);
  boat.Lay(Clip(EdgeFacing(body, toward, 2.0f), body), look.rim, 0.7f);
}

// Hunched at the tiller in a jersey and a brimmed hat, his face and
// shoulder lit from the sun's side.
void PaintHelmsman(BoatCanvas& boat, const BacklitLook& look, Point toward) {
  Outline back{{-75, -30}};
  CurveTo(back, {-77, -39}, {-75, -46}, {-70, -49});
  CurveTo(back, {-66, -51}, {-61, -50}, {-58, -46});
  CurveTo(back, {-57, -41}, {-58, -35}, {-59, -30});
  const Mask body = boat.Fill({back, Stroke({{-60, -44}, {-55, -38}, {-73, -35}}, 2.6f),
                               Ellipse(-65, -49, 3.2f, 2.4f, 16)});
  boat.Lay(body, look.jersey);
  boat.Lay(Clip(EdgeFacing(body, toward, 1.5f), body), look.rim, 0.6f);
  const Mask head = boat.Fill({Ellipse(-65, -54.5f, 3.2f, 3.6f, 24)});
  boat.Lay(head, Mix(look.skin, look.jersey, 0.35f));
  boat.Lay(Clip(EdgeFacing(head, toward, 1.5f), head), look.skin);
  const Mask hat = boat.Fill({Ellipse(-65, -58, 3.6f, 2.2f, 16),
                              Stroke({{-70.5f, -57}, {-65, -57.6f}, {-59.5f, -57}}, 1.5f)});
  boat.Lay(hat, look.spar);
  boat.Lay(Clip(EdgeFacing(hat, toward, 1.0f), hat), look.rim, 0.5f);
}

}  // namespace

Box PaintBacklitBoat(RgbImage& image, Point at, float size, float heel, Point sun,
                     const BacklitLook& look) {
  BoatCanvas boat = StartBoat(image, at, size, heel);
  const float length = std::hypot(sun.x - at.x, sun.y - (at.y - size * 0.3f));
  const Point toward = {(sun.x - at.x) / length, (sun.y - (at.y - size * 0.3f)) / length};
  const float sunSide = toward.x >= 0 ? 1.0f : -1.0f;
  // The mast and its pennant, wood lit along the side toward the sun.
  const Mask mast = boat.Fill({Rectangle(1, -128, 5, -28)});
  boat.Lay(mast, look.spar);
  boat.Lay(Clip(EdgeFacing(mast, toward, 1.5f), mast), look.rim, 0.8f);
  boat.Lay(boat.Fill({{{5, -128}, {30, -123}, {5, -119}}}), look.canvasShade);
  // The sail: upright cloths, each fuller in its middle, brightest along the
  // edge toward the sun and dimmer toward the other; where the sun stands
  // behind it the cloth glows through.
  const Mask cloth = boat.Fill({LugSail()});
  boat.LayWith(cloth, [&](int x, int y) {
    const Point l = boat.Local(x, y);
    const float across = std::clamp((l.x + 66) / 127, 0.0f, 1.0f);
    const float lit = sunSide > 0 ? across : 1 - across;
    const float down = std::clamp((l.y + 100) / 66, 0.0f, 1.0f);
    const float panel = std::fmod(l.x + 66 + 200, 15.0f) / 15;
    Rgb c = Mix(look.canvasShade, look.canvas, std::clamp(0.1f + lit * 0.9f, 0.0f, 1.0f));
    c = Mix(c, look.canvasLit, std::clamp((lit - 0.6f) * 2.5f, 0.0f, 1.0f));
    c = Scale(c, (0.9f + 0.1f * std::sin(panel * 3.14159265f)) * (1.04f - 0.1f * down));
    const float glow =
        std::clamp(1 - std::hypot(float(x) - sun.x, float(y) - sun.y) / (size * 0.45f), 0.0f, 1.0f);
    return Mix(c, look.canvasLit, glow * glow * 0.35f);
  });
  for (int seam = 1; seam < 9; ++seam) {
    const float x = -66 + 15 * float(seam);
    boat.Lay(Clip(boat.Fill({Stroke({{x - 1, -104}, {x + 1, -28}}, 0.9f)}), cloth),
             look.canvasShade, 0.5f);
  }
  // Bolt rope round the sail, the sun-side leech or luff catching the light.
  Outline rope = LugSail();
  rope.push_back(rope.front());
  boat.Lay(boat.Fill({Stroke(rope, 1.4f)}), look.canvasShade, 0.7f);
  boat.Lay(Clip(EdgeFacing(cloth, {sunSide, -0.3f}, 2.0f), cloth), look.canvasLit, 0.9f);
  boat.Lay(boat.Fill({Stroke({{-72, -100}, {66, -97}}, 3.2f)}), look.spar);
  // Stays from the masthead to stem and stern, and the sheet to the clew.
  const float line = std::max(0.9f, 1.1f / boat.scale);
  boat.Lay(boat.Fill({Stroke({{3, -126}, {103, -43}}, line), Stroke({{3, -126}, {-94, -29}}, line),
                      Stroke({{54, -35}, {76, -40}}, line)}),
           look.spar, 0.9f);
  PaintHelmsman(boat, look, toward);
  // The rudder hung on the stern: a wooden blade edged toward the light.
  Outline rudder{{-94, -26}};
  CurveTo(rudder, {-99, -24}, {-102, -12}, {-102, 2});
  CurveTo(rudder, {-98, 3}, {-94, 3}, {-90, 2});
  const Mask blade = boat.Fill({rudder});
  boat.Lay(blade, look.woodShade);
  boat.Lay(Clip(EdgeFacing(blade, toward, 1.5f), blade), look.wood, 0.9f);
  boat.Lay(boat.Fill({Stroke({{-95, -27}, {-74, -35}}, 1.8f)}), look.spar);
  PaintPlanking(boat, look, toward);
  LayInWater(image, boat, at.y + 4 * boat.scale, look.reflection, 91);
  AddGlow(image, sun, size * 0.16f, Scale(look.canvasLit, 0.4f));
  return BoundsOf(boat.cover, 0.05f);
}

Box PaintStormBoat(RgbImage& image, Point at, float size, float heel, const StormLook& look) {
  BoatCanvas boat = StartBoat(image, at, size, heel);
  // Off the bow: the near side runs from the bow (left, near, high) to the
  // stern (right, far); above it the far gunwale shows the boat's inside.
  Outline inside{{-84, -58}};
  CurveTo(inside, {-44, -78}, {30, -70}, {74, -50});
  CurveTo(inside, {40, -36}, {-30, -38}, {-84, -58});
  Outline side{{-84, -58}};
  CurveTo(side, {-30, -38}, {40, -36}, {74, -44});
  CurveTo(side, {72, -30}, {70, -18}, {68, -8});
  CurveTo(side, {30, -2}, {-20, 4}, {-44, 4});
  CurveTo(side, {-66, 0}, {-82, -24}, {-84, -58});
  // Mast and the reefed sail, filled by the wind and lit from the right.
  const Mask mast = boat.Fill({Rectangle(-8, -160, -3.5f, -44)});
  boat.Lay(mast, look.spar);
  Outline sail{{-56, -150}};
  CurveTo(sail, {-18, -154}, {18, -148}, {46, -138});
  CurveTo(sail, {54, -114}, {52, -88}, {40, -66});
  CurveTo(sail, {10, -62}, {-20, -60}, {-44, -62});
  CurveTo(sail, {-50, -90}, {-52, -124}, {-56, -150});
  const Mask cloth = boat.Fill({sail});
  // The wind fills the cloth from the right: light on the luff side, shade
  // in the belly to leeward, upright cloths with darker seams.
  boat.LayWith(cloth, [&](int x, int y) {
    const Point l = boat.Local(x, y);
    const float across = std::clamp((l.x + 56) / 106, 0.0f, 1.0f);
    const float panel = std::fmod(l.x + 56 + 200, 13.0f) / 13;
    const Rgb c = Mix(look.sailShade, look.sail, std::clamp(0.15f + across * 0.95f, 0.0f, 1.0f));
    return Scale(c, 0.9f + 0.1f * std::sin(panel * 3.14159265f));
  });
  for (int seam = 1; seam < 8; ++seam) {
    const float x = -56 + 13 * float(seam);
    boat.Lay(Clip(boat.Fill({Stroke({{x - 2, -156}, {x, -60}}, 0.9f)}), cloth), look.sailShade,
             0.5f);
  }
  for (int reef = 0; reef < 3; ++reef) {
    const float y = -78 + 5 * float(reef);
    boat.Lay(Clip(boat.Fill({Stroke({{-48, y}, {0, y + 2}, {50, y + 4}}, 1.0f)}), cloth),
             look.sailShade, 0.8f);
  }
  boat.Lay(boat.Fill({Stroke({{-60, -150}, {-18, -155}, {48, -138}}, 3.0f)}), look.spar);
  boat.Lay(boat.Fill({Stroke({{40, -66}, {64, -46}}, 1.0f)}), look.spar);
  // The hull: its inside with thwarts, then the near side in lapped strakes.
  const Mask hollow = boat.Fill({inside});
  boat.LayWith(hollow, [&](int, int y) {
    const Point deep = Place({{0, -44}}, boat.scale, heel, at)[0];
    return Mix(look.inside, look.hullShade,
               std::clamp((deep.y - float(y)) / (24 * boat.scale), 0.0f, 1.0f));
  });
  for (float x : {-44.0f, -4.0f, 34.0f})
    boat.Lay(Clip(boat.Fill({Stroke({{x, -72}, {x + 4, -42}}, 4.0f)}), hollow), look.hull, 0.9f);
  // The near side in four lapped strakes, each lower edge catching the
  // light over a thin shadow, the wood darker aft and wet toward the water.
  const Mask body = boat.Fill({side});
  boat.LayWith(body, [&](int x, int y) {
    const Point l = boat.Local(x, y);
    const float t = std::clamp((l.x + 80) / 150, 0.0f, 1.0f);
    const float depth = (l.y - (-56 + 17 * t - 5 * t * t)) / (10 * (1 - 0.3f * t));
    const float strake = std::clamp(depth, 0.0f, 5.999f);
    const float within = strake - std::floor(strake);
    const float grain = FractalNoise(l.x / 18.0f, l.y / 1.6f, 1 << 16, 1 << 16, 3, 78) - 0.5f;
    Rgb c = Mix(look.hull, look.hullShade,
                std::clamp(0.05f + 0.12f * std::floor(strake) + 0.35f * t, 0.0f, 1.0f));
    c = Scale(c, 1 + 0.25f * grain);
    c = Mix(c, look.stripe, 0.35f * std::clamp((within - 0.78f) * 6, 0.0f, 1.0f));
    return Mix(c, look.hullShade, 0.6f * std::clamp((0.22f - within) * 6, 0.0f, 1.0f));
  });
  boat.Lay(boat.Fill({Stroke({{-86, -58}, {-30, -39}, {40, -37}, {76, -45}}, 3.0f)}), look.hull);
  boat.Lay(boat.Fill({Stroke({{-86, -59}, {-30, -40}, {40, -38}, {76, -46}}, 1.3f)}), look.stripe);
  // Spray thrown up and aft from the bow, and foam along the waterline.
  const Point bow = Place({{-70, -20}}, boat.scale, heel, at)[0];
  Mask spray = MakeMask(image.width, image.height);
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) {
      const float dx = (float(x) - bow.x) / (size * 0.35f), dy = (float(y) - bow.y) / (size * 0.3f);
      const float r = dx * dx + dy * dy;
      if (r > 1.5f) continue;
      const float n = FractalNoise(float(x) / 7.0f, float(y) / 7.0f, 1 << 16, 1 << 16, 3, 77);
      spray.cover[size_t(y) * image.width + x] =
          std::clamp((n - 0.45f - 0.3f * r) * 3.5f, 0.0f, 1.0f);
    }
  boat.Lay(spray, look.foam, 0.85f);
  boat.Lay(BlurMask(boat.Fill({Stroke({{-50, 2}, {0, -2}, {70, -8}}, 5.0f)}), 4), look.foam, 0.7f);
  image = boat.paint;
  return BoundsOf(boat.cover, 0.05f);
}

Box PaintBoatFromAbove(RgbImage& image, Point at, float length, float heading,
                       const TopLook& look) {
  BoatCanvas boat = StartBoat(image, at, length, heading);
  Outline hull{{100, 0}};
  CurveTo(hull, {60, -32}, {-60, -34}, {-92, -20});
  CurveTo(hull, {-94, -8}, {-94, 8}, {-92, 20});
  CurveTo(hull, {-60, 34}, {60, 32}, {100, 0});
  Outline hollow{{86, 0}};
  CurveTo(hollow, {50, -24}, {-56, -26}, {-84, -14});
  CurveTo(hollow, {-86, -5}, {-86, 5}, {-84, 14});
  CurveTo(hollow, {-56, 26}, {50, 24}, {86, 0});
  // The wake: two arms of foam spreading from the stern in a V that bends
  // as the boat turns, broad and faint where they trail away.
  for (float side : {-1.0f, 1.0f}) {
    Point last{-92, 16 * side};
    for (int i = 1; i <= 14; ++i) {
      const float t = float(i) / 14;
      const Point next{-92 - 150 * t, side * (16 + 70 * t) + 100 * t * t};
      const Mask arm = BlurMask(boat.Fill({Stroke({last, next}, 9 + 26 * t)}), 2 + int(5 * t));
      const float fade = (1 - t * 0.8f) * 0.8f;
      for (size_t k = 0; k < arm.cover.size(); ++k) {
        if (arm.cover[k] <= 0) continue;
        const int x = int(k % size_t(image.width)), y = int(k / size_t(image.width));
        const float n = FractalNoise(float(x) / 4.0f, float(y) / 4.0f, 1 << 16, 1 << 16, 2, 79);
        const float a = arm.cover[k] * fade * std::clamp(n * 1.6f - 0.1f, 0.0f, 1.0f);
        boat.paint.pixels[k] = Mix(boat.paint.pixels[k], look.wake, std::min(a, 0.8f));
      }
      last = next;
    }
  }
  // The sail from above: a bellied crescent from the mast out over the side.
  const Point from{20, -4};
  Outline cloth{{24, -2}};
  CurveTo(cloth, {8, -46}, {-30, -80}, {-66, -88});
  CurveTo(cloth, {-50, -50}, {-18, -16}, {14, -8});
  const Mask sail = boat.Fill({cloth});
  Paint(boat.paint, ShiftMask(BlurMask(sail, 6), int(length * 0.08f), int(length * 0.1f)),
        look.shadow, 0.5f);
  Paint(boat.paint,
        ShiftMask(BlurMask(boat.Fill({hull}), 4), int(length * 0.04f), int(length * 0.05f)),
        look.shadow, 0.5f);
  // Planking from above: strakes that run along the side and close in at
  // the bow, the rail lit on the side toward the light.
  const Mask planking = boat.Fill({hull});
  boat.LayWith(planking, [&](int x, int y) {
    const Point l = boat.Local(x, y);
    const float width = std::max(32 * (1 - std::pow(std::max(l.x, 0.0f) / 100, 2.0f)), 4.0f);
    const float out = std::abs(l.y) / width;
    const float strake = out * 4 - std::floor(out * 4);
    const float lit = l.y < 0 ? 1.0f : 0.7f;
    return Scale(Mix(look.hull, look.inside, strake < 0.2f ? 0.45f : 0.0f), lit);
  });
  const Mask inside = boat.Fill({hollow});
  boat.Lay(inside, look.inside);
  boat.Lay(Clip(EdgeFacing(inside, {0, -1}, 2), inside), look.hull, 0.6f);
  for (float x : {-50.0f, 0.0f, 50.0f})
    boat.Lay(Clip(boat.Fill({Rectangle(x - 5, -30, x + 5, 30)}), inside), look.thwart);
  // The sail: cream cloths across the belly, lit on its windward face.
  const Point root = Place({from}, boat.scale, heading, at)[0];
  boat.LayWith(sail, [&](int x, int y) {
    const Point l = boat.Local(x, y);
    const float out = std::hypot(float(x) - root.x, float(y) - root.y) / (length * 0.5f);
    const float cloth = std::fmod(std::hypot(l.x - 20, l.y + 4) + 200, 12.0f) / 12;
    const Rgb c = Mix(look.sail, look.thwart, std::clamp(out * 0.45f, 0.0f, 0.5f));
    return Scale(c, cloth < 0.12f ? 0.82f : 1.0f);
  });
  boat.Lay(Clip(EdgeFacing(sail, {0.3f, -1}, 1.5f), sail), Hex(0xfffaf0), 0.7f);
  Outline yard{{24, -2}};
  CurveTo(yard, {8, -46}, {-30, -80}, {-66, -88});
  boat.Lay(boat.Fill({Stroke(yard, 3)}), look.inside);
  boat.Lay(boat.Fill({Ellipse(20, -4, 5, 5)}), look.thwart);
  image = boat.paint;
  return BoundsOf(boat.cover, 0.05f);
}

Box PaintChartBoat(RgbImage& image, Point at, float size, float heel, const ChartLook& look) {
  BoatCanvas boat = StartBoat(image, at, size, heel);
  const float pen = std::max(1.0f, 1.1f / boat.scale);
  boat.Lay(boat.Fill({Rectangle(1, -128, 5, -28)}), look.ink);
  boat.Lay(boat.Fill({{{5, -128}, {30, -123}, {5, -119}}}), Hex(0xa01c10));
  const Mask cloth = boat.Fill({LugSail()});
  boat.LayWith(cloth, [&](int x, int y) {
    const float across = std::clamp((boat.Local(x, y).x + 66) / 127, 0.0f, 1.0f);
    return Mix(look.canvasShade, look.canvas, std::clamp(0.2f + across, 0.0f, 1.0f));
  });
  for (int seam = 1; seam < 9; ++seam) {
    const float x = -66 + 15 * float(seam);
    boat.Lay(Clip(boat.Fill({Stroke({{x - 1, -104}, {x + 1, -28}}, pen * 0.6f)}), cloth),
             look.canvasShade, 0.8f);
  }
  Outline rope = LugSail();
  rope.push_back(rope.front());
  boat.Lay(boat.Fill({Stroke(rope, pen)}), look.ink);
  boat.Lay(boat.Fill({Stroke({{-72, -100}, {66, -97}}, pen * 2)}), look.ink);
  const Mask body = boat.Fill({LuggerHull()});
  boat.LayWith(body, [&](int x, int y) {
    const Point l = boat.Local(x, y);
    return Mix(look.wood, look.woodShade, std::clamp((l.y - SheerAt(l.x)) / 30, 0.0f, 1.0f));
  });
  for (int strake = 1; strake < 4; ++strake) {
    std::vector<Point> lap;
    for (int i = 0; i <= 16; ++i) {
      const float x = -96 + 200 * float(i) / 16;
      lap.push_back({x, SheerAt(x) + (3 - SheerAt(x)) * float(strake) / 4});
    }
    boat.Lay(Clip(boat.Fill({Stroke(lap, pen * 0.7f)}), body), look.ink, 0.7f);
  }
  Outline hull = LuggerHull();
  hull.push_back(hull.front());
  boat.Lay(boat.Fill({Stroke(hull, pen)}), look.ink);
  image = boat.paint;
  return BoundsOf(boat.cover, 0.05f);
}

}  // namespace artgen
