// The greetings that scroll up the inside of the bowl: 256 columns, 1280
// rows. At scroll row t the bowl shows picture rows t + 39 (top of the
// frame) to t + 205 (bottom), row t + 128 in the middle, and t runs from 0
// to 950: so the heading sits in the first view, the crews follow one every
// second from there, and the thank-you reaches mid-bowl as the scroll ends.
// The bowl bends the sides out of the frame, so the names keep to the
// middle 176 columns. Down the picture is forward in time: the sky the
// names pass through is the title card's, night indigo where the scroll
// starts, through violet and plum to a rose and coral dawn, and the sun
// comes up at the foot of the last view as the music ends.
//
// The bowl sways by some 28 texels each way and scrolls all the while, so
// every stroke of a letter sweeps past a small patch of the screen several
// times a second. Each line is therefore set on a narrow glow, lit by the
// sky it crosses, that fills the gaps between the strokes; a thin outline
// in a light tint of the line's hue edges every letter cleanly, and the
// face stands above both by a step of light the same on every part of the
// sky. Hue and that step carry the letters; no stroke is far enough from
// its gaps in brightness for its sweeping by to flicker.
#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "tools/artgen/artwork.h"
#include "tools/artgen/lettering.h"
#include "tools/artgen/logo.h"
#include "tools/artgen/luminance.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/painting.h"
#include "tools/artgen/quantize.h"

namespace artgen {
namespace {

constexpr int kWidth = 256;
constexpr int kHeight = 1280;
constexpr float kFirstName = 166;  // baselines: the heading above, the names from here
constexpr float kNameStep = 32.4f;
constexpr float kNameSize = 26;
constexpr float kShowpieceSize = 28;
// The finale's music begins at scroll row 268, when the bowl's lowest
// visible row is 473: the names from there on come in the showpiece.
constexpr float kFinaleRow = 473;
constexpr float kMaxWidth = 176;

const char* const kCrews[] = {
    "SQUID ROW",     "BILGE RATS",    "KRILL ZONE",  "SALT & PIXEL", "DEAD RECKONING",
    "KEEL HAULERS",  "THE BARNACLES", "HARDTACK",    "CROW'S NEST",  "FOGHORN",
    "DOLDRUMS",      "BOSUN'S CALL",  "SEAFOAM",     "MARLINSPIKE",  "JOLLY ROPERS",
    "SEVEN KNOTS",   "TIDEWATER",     "SCURVY DOGS", "SEXTANT",      "LOW TIDE",
    "GALLEY SLAVES", "SPINNAKER",     "MIZZEN",      "BOWSPRIT",     "PLANK WALKERS",
    "DRIFTWOOD",
};

// The title card's sky drawn down the whole scroll: night indigo, violet,
// plum, a rose crimson and the coral of the dawn at the foot. Down to the
// closing lines every colour keeps more blue than the gold names and less
// green than the sea-glass ones, so no part of the sky the crews cross
// passes for a letter; the stops lie evenly down the scroll, so the light
// grows steadily, and gently enough that no band sweeps by.
RgbImage Sky() {
  RgbImage image = MakeRgbImage(kWidth, kHeight);
  FillRows(image, 0, kHeight,
           {{0, Hex(0x0e1036)},
            {0.12f, Hex(0x16184e)},
            {0.24f, Hex(0x281c68)},
            {0.36f, Hex(0x441e7a)},
            {0.48f, Hex(0x642284)},
            {0.6f, Hex(0x882880)},
            {0.72f, Hex(0xa63478)},
            {0.85f, Hex(0xb4467a)},
            {0.92f, Hex(0xcc5a6e)},
            {1, Hex(0xe07a6a)}});
  return image;
}

// Stars in the night part of the sky, thinning out as the dawn comes up.
// Each is a soft blob two or three texels across and dimly lit, so the bowl
// magnifies it into a glint rather than a square, and the sway sweeping it
// by does not flicker.
void Stars(RgbImage& image) {
  constexpr int kCell = 14, kLastRow = 560;
  constexpr float kClearOfSides = 8;  // the sides stay plain sky, as the bowl bends them away
  const Rgb starlight = Hex(0xd8dcff);
  for (int cy = 0; cy * kCell < kLastRow; ++cy)
    for (int cx = 0; cx * kCell < kWidth; ++cx) {
      if (HashUnit(uint32_t(cx), uint32_t(cy), 61) > 0.5f) continue;
      const float sx = (float(cx) + 0.2f + 0.6f * HashUnit(uint32_t(cx), uint32_t(cy), 62)) * kCell;
      const float sy = (float(cy) + 0.2f + 0.6f * HashUnit(uint32_t(cx), uint32_t(cy), 63)) * kCell;
      if (sx < kClearOfSides || sx > kWidth - kClearOfSides) continue;
      const float fade = std::clamp(1 - sy / kLastRow, 0.0f, 1.0f);
      const float strength = (0.3f + 0.3f * HashUnit(uint32_t(cx), uint32_t(cy), 64)) * fade;
      const float radius = 1.2f + 0.4f * HashUnit(uint32_t(cx), uint32_t(cy), 65);
      for (int y = std::max(0, int(sy) - 4); y <= std::min(kHeight - 1, int(sy) + 4); ++y)
        for (int x = std::max(0, int(sx) - 4); x <= std::min(kWidth - 1, int(sx) + 4); ++x) {
          const float dx = (float(x) - sx) / radius, dy = (float(y) - sy) / radius;
          const float light = strength * std::exp(-(dx * dx + dy * dy));
          image.At(x, y) = Mix(image.At(x, y), starlight, light);
        }
    }
}

// Long, thin clouds across the sky, lit from below: violet against the
// night, catching more of the dawn the nearer they lie to the sun. They run
// across only, so the sway slides them along themselves, and their edges
// are soft, so the scroll carries none by as a step. The sky clears round
// the sun, behind the closing lines, and toward the sides, which the bowl
// stretches most.
void Clouds(RgbImage& image) {
  constexpr int kFirstRow = 300;
  constexpr float kClearRow = 1020;
  const Rgb night = Hex(0x3a2c78), dawn = Hex(0xf4a08c);
  for (int y = kFirstRow; y < kHeight; ++y) {
    const float along = float(y - kFirstRow) / float(kHeight - kFirstRow);
    const Rgb lit = Mix(night, dawn, std::pow(along, 1.2f));
    for (int x = 0; x < kWidth; ++x) {
      const float n = FractalNoise(float(x) / 32, float(y) / 12, 8, 107, 2, 71);
      const float cover = std::clamp((n - 0.48f) / 0.24f, 0.0f, 1.0f);
      const float edge = std::clamp(std::min(along * 4, (kClearRow - float(y)) / 80), 0.0f, 1.0f);
      const float side = std::clamp(float(std::min(x, kWidth - 1 - x) - 4) / 28, 0.0f, 1.0f);
      image.At(x, y) = Mix(image.At(x, y), lit, 0.55f * cover * edge * side);
    }
  }
}

// The sun coming up at the foot of the picture, where the bowl's last view
// ends: a wide gold glow that rises into view long before the disc does,
// and broad rays fanning up from it across the last half of the scroll.
// The rays are wide and soft, so the sway sweeps each past a point of the
// screen only as often as it swings. The bowl draws the foot of the view
// taller than wide, so the disc is drawn squat to come out round.
constexpr float kSunRow = 1128, kSunRadius = 30, kSunSquat = 0.85f;

void Sunrise(RgbImage& image) {
  constexpr float kRays = 11, kRayReach = 620, kGlowAcross = 150, kGlowDown = 85;
  const Rgb glowColour = Hex(0xf4a070), rayColour = Hex(0xfcc890), disc = Hex(0xfff4dc);
  const float cx = (kWidth - 1) / 2.0f;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const float dx = float(x) - cx, dy = (float(y) - kSunRow) / kSunSquat;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float gx = dx / kGlowAcross, gy = dy / kGlowDown;
      Rgb& p = image.At(x, y);
      p = Mix(p, glowColour, 0.45f * std::exp(-(gx * gx + gy * gy)));
      const float angle = std::atan2(dx, -dy);
      const float ray = std::pow(0.5f - 0.5f * std::cos(kRays * angle), 4.0f);
      const float reach = std::clamp(1 - r / kRayReach, 0.0f, 1.0f);
      const float up = std::clamp(-dy / 40 + 0.5f, 0.0f, 1.0f);
      p = Mix(p, rayColour, 0.4f * ray * reach * reach * up);
      const float rim = std::clamp((kSunRadius - r) / 3 + 0.5f, 0.0f, 1.0f);
      p = Mix(p, disc, rim * 0.95f);
      const float corona = std::exp(-std::pow(std::max(r - kSunRadius, 0.0f) / 14, 2.0f));
      p = Mix(p, disc, 0.4f * corona * (1 - rim));
    }
}

// The sides fall into shade: they are where the bowl crowds the picture
// and sweeps it fastest, so the shade keeps the ends of the longer names
// from flickering there, and the light gathers in the middle, behind them.
void ShadeTheSides(RgbImage& image) {
  constexpr float kShade = 0.45f, kReach = 120;
  for (int x = 0; x < kWidth; ++x) {
    const float from = std::abs(float(x) - (kWidth - 1) / 2.0f);
    const float d = std::min(from / kReach, 1.0f);
    const float light = 1 - kShade * d * d;
    for (int y = 0; y < kHeight; ++y) image.At(x, y) = Scale(image.At(x, y), light);
  }
}

// How a line is set: the plain pair before the finale's music, the
// showpiece pair after it, and the closing pair where the sun comes up
// behind the thank-you.
using Style = GreetingsStyle;

// A line's shape: wide, rounded bevels, a shallow extrusion and an outline
// a texel and a half wide: enough to edge the letters cleanly once the bowl
// magnifies it, and thin enough that neighbouring lines' outlines keep apart.
// The bevel's lit side is no brighter than the face and the glint faint:
// on strokes this narrow either would make a ridge one texel wide that
// crawls as the bowl sways. No drop shadow: it would darken the gaps that
// the glow fills.
LogoLook NameShape() {
  LogoLook look;
  look.reflection = 0.2f;
  look.shine = 0.15f;
  look.bevel = 4.5f;
  look.shadeLow = 0.82f;
  look.shadeHigh = 1.0f;
  look.depth = 2.5f;
  look.outlineWidth = 1.5f;
  look.shadowOpacity = 0;
  look.shadowBlur = 0;
  return look;
}

// The hues of a look, each set at a luminance above the sky's behind it.
struct Tone {
  Rgb hue;
  float lift;  // over the sky's luminance
};

// The colours of one family: the face from top (0) to baseline (1), the
// glint, the extrusion near and far, the outline and the glow behind the
// line.
struct FillTone {
  float at;
  Tone tone;
};
struct Family {
  std::vector<FillTone> fill;
  Tone highlight, near, far, outline, glow;
};

// Gold and sea-glass, the pair of the title and the whirl card, for the
// crews: the face turns in hue from top to baseline more than it darkens,
// and the outline is a light tint of the hue, between the glow and the
// face. The finale's and closing lines' gold is the end card's, banded like
// polished metal; the closing letters are broad enough to carry an outline
// darker than the dawn behind them.
const Family kCrewFamilies[2] = {
    {{{0, {Hex(0xffe7a8), 0.27f}}, {0.45f, {Hex(0xf4b448), 0.24f}}, {1, {Hex(0xdc7a2c), 0.19f}}},
     {Hex(0xfff4d8), 0.32f},
     {Hex(0xb86a2c), 0.1f},
     {Hex(0x8a3c24), 0.05f},
     {Hex(0xffc468), 0.14f},
     {Hex(0xffb060), 0.03f}},
    {{{0, {Hex(0xc4f8d8), 0.27f}}, {0.45f, {Hex(0x9ae8b8), 0.24f}}, {1, {Hex(0x5ccc9c), 0.19f}}},
     {Hex(0xf0fffa), 0.32f},
     {Hex(0x3c9c80), 0.1f},
     {Hex(0x24605c), 0.05f},
     {Hex(0x98ffc8), 0.14f},
     {Hex(0x90ffd0), 0.03f}},
};
const Family kClosingFamilies[2] = {
    {{{0, {Hex(0xfff2c0), 0.3f}},
      {0.3f, {Hex(0xffd060), 0.26f}},
      {0.46f, {Hex(0xe8962c), 0.18f}},
      {0.56f, {Hex(0xc06a1c), 0.13f}},
      {0.74f, {Hex(0xf0a83c), 0.2f}},
      {1, {Hex(0xffe49c), 0.26f}}},
     {Hex(0xffffff), 0.34f},
     {Hex(0xa04a1c), 0.08f},
     {Hex(0x5a2010), 0.03f},
     {Hex(0x3a1230), 0.008f},
     {Hex(0xffc070), 0.03f}},
    {{{0, {Hex(0xc4f8d8), 0.3f}}, {0.45f, {Hex(0x9ae8b8), 0.27f}}, {1, {Hex(0x5ccc9c), 0.22f}}},
     {Hex(0xf0fffa), 0.34f},
     {Hex(0x3c9c80), 0.12f},
     {Hex(0x24605c), 0.06f},
     {Hex(0x14243c), 0.008f},
     {Hex(0x90ffd0), 0.03f}},
};

// Each style lifts its faces a little further over the sky than the one
// before, as the music climbs; the closing lines' glow is wider, to cover
// the gold of the sunrise behind their gaps. The brighter a
// face, the further the same shading and glint of its bevel move its light,
// so the brightest lines are shaded and glint the least.
struct StyleLight {
  float lift, glowRadius;
  float outlineOfSky;  // the outline's luminance is the sky's times this, plus its lift
  float shadeLow;      // the bevel's side turned from the light
  float shine;
};
constexpr StyleLight kStyleLight[3] = {
    {1.0f, 2, 1, 0.82f, 0.15f}, {1.1f, 2, 1, 0.86f, 0.1f}, {1.2f, 5, 0.6f, 0.9f, 0.05f}};

Rgb Lit(const Tone& tone, float sky, float scale) {
  return WithLuminance(tone.hue, sky + tone.lift * scale);
}

// Indexed through a pointer: GCC 12 with the undefined-behaviour checks
// indexes a choice between two arrays wrongly, and the sanitizer build's
// picture came out with the other family.
const Family& FamilyOf(int look, Style style) {
  const Family* families = style == Style::kPlain ? kCrewFamilies : kClosingFamilies;
  return families[look % 2];
}

LogoLook NameLook(int look, Style style, float sky) {
  const Family& f = FamilyOf(look, style);
  const float k = kStyleLight[int(style)].lift;
  LogoLook l = NameShape();
  for (const FillTone& stop : f.fill) l.fill.push_back({stop.at, Lit(stop.tone, sky, k)});
  l.highlight = Lit(f.highlight, sky, k);
  l.sideNear = Lit(f.near, sky, k);
  l.sideFar = Lit(f.far, sky, k);
  // Only the closing lines, on the bright dawn, take their family's dark
  // outline: every name before them keeps the crews' light one.
  const Tone& outline = style == Style::kClosing ? f.outline : kCrewFamilies[look % 2].outline;
  l.outline = Lit(outline, sky * kStyleLight[int(style)].outlineOfSky, 1);
  l.shadeLow = kStyleLight[int(style)].shadeLow;
  l.shine = kStyleLight[int(style)].shine;
  return l;
}

// One line of lettering: its text, size before fitting, baseline, place
// in the turn of looks and style.
struct LineSpec {
  const char* text;
  float size, baseline;
  int look;
  Style style;
  Typeface face = Typeface::kSansCondensedBold;
  float stretch = 1;  // height relative to width
};

std::vector<LineSpec> LineSpecs() {
  std::vector<LineSpec> lines = {
      {"GREETINGS", 40, 103, 0, Style::kPlain, Typeface::kSerifBold, 1.3f},
      {"FLY OUT TO", 22, 130, 1, Style::kPlain}};
  const int crews = int(std::size(kCrews));
  for (int i = 0; i < crews; ++i) {
    const float baseline = kFirstName + kNameStep * float(i);
    const bool finale = baseline >= kFinaleRow;
    lines.push_back({kCrews[i], finale ? kShowpieceSize : kNameSize, baseline, i,
                     finale ? Style::kShowpiece : Style::kPlain});
  }
  const float last = kFirstName + kNameStep * float(crews - 1);
  lines.push_back(
      {"THANK YOU", 48, last + 74, crews, Style::kClosing, Typeface::kSerifBold, 1.42f});
  lines.push_back({"LOVE FROM KELP", 24, last + 108, crews + 1, Style::kClosing});
  return lines;
}

// A line no wider than the bowl keeps in view, its size cut down to fit.
LetterLayout Fitted(const LineSpec& line) {
  LetterLayout layout;
  layout.face = line.face;
  layout.stretch = line.stretch;
  layout.size = line.size;
  layout.text = line.text;
  layout.cx = kWidth / 2.0f;
  layout.baseline = line.baseline;
  layout.weight = 0.03f;
  layout.slant = 0.06f;
  layout.initialScale = 1.15f;
  layout.tracking = 1;
  // Tracking and outline do not shrink with the letters, so fit again.
  for (int fit = 0; fit < 4; ++fit) {
    const LogoBox box = MeasureLogo(kWidth, kHeight, layout, NameShape());
    const float wide = float(box.x1 - box.x0);
    if (wide > kMaxWidth) layout.size *= kMaxWidth / wide;
  }
  return layout;
}

// The sky behind a line: its mean colour and the median luminance over its box.
struct SkyTone {
  Rgb colour;
  float light = 0;
};

SkyTone SkyBehind(const RgbImage& backdrop, const LogoBox& box) {
  std::vector<float> light;
  Rgb sum{};
  for (int y = box.y0; y < box.y1; ++y)
    for (int x = box.x0; x < box.x1; ++x) {
      light.push_back(RelativeLuminance(backdrop.At(x, y)));
      sum = Add(sum, backdrop.At(x, y));
    }
  if (light.empty()) return {};
  std::nth_element(light.begin(), light.begin() + light.size() / 2, light.end());
  return {Scale(sum, 1 / float(light.size())), light[light.size() / 2]};
}

// The glow a line stands on: its letters grown and softened, the sky's own
// colour warmed or cooled toward the line's hue and lit a step above it,
// so the gaps between the strokes are filled and the glow's edge fades
// into the sky over several texels.
void Glow(RgbImage& image, const LetterLayout& layout, const Tone& tone, const SkyTone& sky,
          int radius) {
  constexpr float kTint = 0.2f, kPale = 0.3f;
  const Mask letters = RenderLetters(kWidth, kHeight, layout);
  const Mask glow = BlurMask(GrowMask(letters, radius / 2 + 1), radius);
  const Rgb tinted = Mix(Mix(sky.colour, tone.hue, kTint), Hex(0xfff4ec), kPale);
  Paint(image, glow, WithLuminance(tinted, sky.light + tone.lift));
}

// Every glow goes down before any letters, so that no line's glow lies
// over the edge of the line above it.
void Lettering(RgbImage& image, const RgbImage& backdrop) {
  std::vector<std::pair<LetterLayout, LogoLook>> logos;
  for (const LineSpec& line : LineSpecs()) {
    const LetterLayout layout = Fitted(line);
    const SkyTone sky = SkyBehind(backdrop, MeasureLogo(kWidth, kHeight, layout, NameShape()));
    Glow(image, layout, FamilyOf(line.look, line.style).glow, sky,
         int(kStyleLight[int(line.style)].glowRadius));
    logos.push_back({layout, NameLook(line.look, line.style, sky.light)});
  }
  for (const auto& [layout, look] : logos) PaintLogo(image, layout, look);
}

// The texels the lettering and its glows changed, packed into rows: the
// names' share of the palette is chosen for them alone.
RgbImage Lettered(const RgbImage& backdrop, const RgbImage& image) {
  std::vector<Rgb> changed;
  for (size_t i = 0; i < image.pixels.size(); ++i) {
    const Rgb a = image.pixels[i], b = backdrop.pixels[i];
    if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) > 0.01f)
      changed.push_back(a);
  }
  RgbImage packed = MakeRgbImage(kWidth, std::max(int(changed.size()) / kWidth, 1));
  std::copy_n(changed.begin(), std::min(changed.size(), packed.pixels.size()),
              packed.pixels.begin());
  return packed;
}

// The bowl magnifies each texel to a few pixels, so error diffusion would
// show as ragged rows across the faces: every pixel takes its nearest
// colour. The backdrop is a smooth field across and down the picture that
// the bowl spreads wide, so it gets most of the palette to itself and its
// contours stay fine; its shaded sides, which the bowl stretches most, get
// entries of their own first so that they step down the scroll as finely
// as the middle. The names take the rest.
Picture Reduced(const RgbImage& backdrop, const RgbImage& image) {
  constexpr int kSideEntries = 32, kBackdropEntries = 140, kSide = 40;
  RgbImage sides = MakeRgbImage(2 * kSide, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kSide; ++x) {
      sides.At(x, y) = backdrop.At(x, y);
      sides.At(kSide + x, y) = backdrop.At(kWidth - kSide + x, y);
    }
  Palette palette{};
  QuantizeInto(palette, 1, kSideEntries, {&sides});
  QuantizeInto(palette, 1 + kSideEntries, kBackdropEntries, {&backdrop});
  constexpr int kNames = 1 + kSideEntries + kBackdropEntries;
  const RgbImage lettering = Lettered(backdrop, image);
  QuantizeInto(palette, kNames, 256 - kNames, {&lettering});
  return Reduce(image, palette, 1, 255, 0);
}

}  // namespace

std::vector<ArtFile> DrawGreetings() {
  RgbImage image = Sky();
  Stars(image);
  Clouds(image);
  Sunrise(image);
  ShadeTheSides(image);
  const RgbImage backdrop = image;
  Lettering(image, backdrop);
  return {{"greet256.pcx", Reduced(backdrop, image)}};
}

std::vector<GreetingsLine> GreetingsLines() {
  std::vector<GreetingsLine> lines;
  for (const LineSpec& line : LineSpecs()) {
    const LogoBox box = MeasureLogo(kWidth, kHeight, Fitted(line), NameShape());
    lines.push_back({line.text, line.look % 2 == 0, box.x0, box.y0, box.x1, box.y1, line.style});
  }
  return lines;
}

}  // namespace artgen
