// The greetings that scroll up the inside of the bowl: 256 columns, 1280
// rows. At scroll row t the bowl shows picture rows t + 39 (top of the
// frame) to t + 205 (bottom), row t + 128 in the middle, and t runs from 0
// to 950: so the heading sits in the first view, the crews follow one every
// second from there, and the thank-you reaches mid-bowl as the scroll ends.
// The bowl bends the sides out of the frame, so the names keep to the
// middle 176 columns. Down the picture is forward in time: the sky the
// names pass through goes from starry night to a sunrise that breaks into
// the last view.
//
// The bowl sways and scrolls all the while, so every letter sweeps past a
// small patch of the screen several times a second. The names are therefore
// drawn in mid-bright amber and sea-glass that stand only so far above the
// sky: hue, a wide graded outline and a broad bevel carry them, and no
// stroke is bright enough against what surrounds it to make the patches it
// crosses flicker. The bowl magnifies every texel, so no edge is one texel
// sharp.
#include <algorithm>
#include <cmath>

#include "tools/artgen/artwork.h"
#include "tools/artgen/lettering.h"
#include "tools/artgen/logo.h"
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

// The sky that the scroll climbs through, as the closing card paints its
// own: deep night where the scroll starts, violet as the finale begins, a
// rose dawn where it ends. Every colour keeps more blue than the gold names
// and less green than the sea-glass ones, so no part of it passes for a
// letter; the steps are gentle enough that no band sweeps by.
RgbImage Sky() {
  RgbImage image = MakeRgbImage(kWidth, kHeight);
  FillRows(image, 0, kHeight,
           {{0, Hex(0x0e1a4a)},
            {0.18f, Hex(0x142260)},
            {0.32f, Hex(0x262c72)},
            {0.46f, Hex(0x46307e)},
            {0.6f, Hex(0x703a84)},
            {0.74f, Hex(0x8c4482)},
            {0.86f, Hex(0xa05284)},
            {1, Hex(0xc4728a)}});
  return image;
}

// Stars in the night part of the sky, thinning out as the dawn comes up.
// Each is a soft blob two or three texels across and only half lit, so the
// bowl magnifies it into a glint rather than a square, and the sway sweeping
// it by does not flicker.
void Stars(RgbImage& image) {
  constexpr int kCell = 14, kLastRow = 560;
  constexpr float kClearOfSides = 8;  // the sides stay plain sky, as the bowl bends them away
  const Rgb starlight = Hex(0xc8d0ff);
  for (int cy = 0; cy * kCell < kLastRow; ++cy)
    for (int cx = 0; cx * kCell < kWidth; ++cx) {
      if (HashUnit(uint32_t(cx), uint32_t(cy), 61) > 0.5f) continue;
      const float sx = (float(cx) + 0.2f + 0.6f * HashUnit(uint32_t(cx), uint32_t(cy), 62)) * kCell;
      const float sy = (float(cy) + 0.2f + 0.6f * HashUnit(uint32_t(cx), uint32_t(cy), 63)) * kCell;
      if (sx < kClearOfSides || sx > kWidth - kClearOfSides) continue;
      const float fade = std::clamp(1 - sy / kLastRow, 0.0f, 1.0f);
      const float strength = (0.45f + 0.4f * HashUnit(uint32_t(cx), uint32_t(cy), 64)) * fade;
      const float radius = 1.2f + 0.4f * HashUnit(uint32_t(cx), uint32_t(cy), 65);
      for (int y = std::max(0, int(sy) - 4); y <= std::min(kHeight - 1, int(sy) + 4); ++y)
        for (int x = std::max(0, int(sx) - 4); x <= std::min(kWidth - 1, int(sx) + 4); ++x) {
          const float dx = (float(x) - sx) / radius, dy = (float(y) - sy) / radius;
          const float light = strength * std::exp(-(dx * dx + dy * dy));
          image.At(x, y) = Mix(image.At(x, y), starlight, light);
        }
    }
}

// Long, thin clouds across the sky, lit from below: dark against the night,
// catching more of the dawn the nearer they lie to the sun. They run across
// only, so the sway slides them along themselves, and their edges are soft,
// so the scroll carries none by as a step. The sky clears round the sun,
// behind the closing lines.
void Clouds(RgbImage& image) {
  constexpr int kFirstRow = 260;
  constexpr float kClearRow = 1040;
  const Rgb night = Hex(0x3c3c82), dawn = Hex(0xf0b4c0);
  for (int y = kFirstRow; y < kHeight; ++y) {
    const float along = float(y - kFirstRow) / float(kHeight - kFirstRow);
    const Rgb lit = Mix(night, dawn, std::pow(along, 0.9f));
    for (int x = 0; x < kWidth; ++x) {
      const float n = FractalNoise(float(x) / 32, float(y) / 12, 8, 107, 2, 71);
      const float cover = std::clamp((n - 0.48f) / 0.24f, 0.0f, 1.0f);
      const float edge = std::clamp(std::min(along * 4, (kClearRow - float(y)) / 80), 0.0f, 1.0f);
      image.At(x, y) = Mix(image.At(x, y), lit, 0.45f * cover * edge);
    }
  }
}

// The sun breaking at the foot of the picture, where the bowl's last view
// ends: a wide glow that rises into view long before the disc does, and
// broad rays fanning up from it across the last third of the scroll. The
// rays are wide and soft, so the sway sweeps each past a point of the
// screen only as often as it swings. Straight up from the sun lies a gap
// between two rays, where the closing lines stand.
constexpr float kSunRow = 1132, kSunRadius = 30;

void Sunrise(RgbImage& image) {
  constexpr float kRays = 11, kRayReach = 420, kGlowAcross = 150, kGlowDown = 100;
  const Rgb glowColour = Hex(0xe89aa0), rayColour = Hex(0xf4c0b8), disc = Hex(0xfff0e6);
  const float cx = (kWidth - 1) / 2.0f;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      const float dx = float(x) - cx, dy = float(y) - kSunRow;
      const float r = std::sqrt(dx * dx + dy * dy);
      const float gx = dx / kGlowAcross, gy = dy / kGlowDown;
      Rgb& p = image.At(x, y);
      p = Mix(p, glowColour, 0.4f * std::exp(-(gx * gx + gy * gy)));
      const float angle = std::atan2(dx, -dy);
      const float ray = std::pow(0.5f - 0.5f * std::cos(kRays * angle), 4.0f);
      const float reach = std::clamp(1 - r / kRayReach, 0.0f, 1.0f);
      const float up = std::clamp(-dy / 40 + 0.5f, 0.0f, 1.0f);
      p = Mix(p, rayColour, 0.45f * ray * reach * reach * up);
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

// Wide, rounded bevels and a wide outline that is dark only beside the
// face: the bowl magnifies every texel, so fine edges would step, and the
// whole of a letter (face, sides, outline) stays near enough to the lit
// backdrop in brightness that the sway sweeping it by does not flicker.
// The bevel's lit side is no brighter than the face and the glint is
// faint: on strokes this narrow either would make a ridge one texel wide
// that crawls as the bowl sways. A halo of the name's own light spreads
// into the backdrop round it.
LogoLook NameLook(const Gradient& fill, Rgb highlight, Rgb near, Rgb far, Rgb glow) {
  LogoLook look;
  look.fill = fill;
  look.reflection = 0.2f;
  look.highlight = highlight;
  look.shine = 0.2f;
  look.bevel = 4.5f;
  look.shadeLow = 0.82f;
  look.shadeHigh = 1.0f;
  look.sideNear = near;
  look.sideFar = far;
  look.depth = 2.5f;
  look.outline = Hex(0x3c3470);
  look.outlineWidth = 2.5f;
  look.shadow = Hex(0x0c0a20);
  look.shadowOpacity = 0.3f;
  look.shadowOffset = {0, 1};
  look.shadowBlur = 3;
  look.glow = glow;
  look.glowRadius = 9;
  return look;
}

// How a line is set: the plain pair before the finale's music, the
// showpiece pair after it, and the closing pair, brightest of all, where
// the sun comes up behind the thank-you.
using Style = GreetingsStyle;

// Gold and sea-glass names in turn, so neighbours stay apart on the bowl;
// each fill turns in hue from top to baseline more than it darkens. Each
// style's pair is a shade brighter and haloed wider in its own light than
// the one before, as the sky behind them lightens.
const LogoLook& Look(int i, Style style) {
  static const LogoLook kLooks[3][2] = {
      {NameLook({{0, Hex(0xc89a3c)}, {0.45f, Hex(0xca7b23)}, {1, Hex(0xb9541a)}}, Hex(0xfff0c0),
                Hex(0xa86c3c), Hex(0x7a4a6c), Hex(0x40240c)),
       NameLook({{0, Hex(0x58b97d)}, {0.45f, Hex(0x33a588)}, {1, Hex(0x218896)}}, Hex(0xe0fff4),
                Hex(0x428498), Hex(0x3c5080), Hex(0x0c3830))},
      {NameLook({{0, Hex(0xd8aa48)}, {0.45f, Hex(0xda8c2e)}, {1, Hex(0xc6621e)}}, Hex(0xfff6d8),
                Hex(0xb87440), Hex(0x84506c), Hex(0x704420)),
       NameLook({{0, Hex(0x58bc82)}, {0.45f, Hex(0x3cb698)}, {1, Hex(0x2a98a8)}}, Hex(0xc0ecdc),
                Hex(0x4c94a8), Hex(0x485a8c), Hex(0x185c50))},
      {NameLook({{0, Hex(0xdeaa48)}, {0.45f, Hex(0xe29e3a)}, {1, Hex(0xda862e)}}, Hex(0xfff8e0),
                Hex(0xc07c44), Hex(0x8c5470), Hex(0x4a2c10)),
       NameLook({{0, Hex(0x6cd094)}, {0.45f, Hex(0x44c0a0)}, {1, Hex(0x2aa0b0)}}, Hex(0xf0fff8),
                Hex(0x54a0b0), Hex(0x506496), Hex(0x206858))},
  };
  return kLooks[int(style)][i % 2];
}

// One line of lettering: its text, size before fitting, baseline, place
// in the turn of looks and style.
struct LineSpec {
  const char* text;
  float size, baseline;
  int look;
  Style style;
};

std::vector<LineSpec> LineSpecs() {
  std::vector<LineSpec> lines = {{"GREETINGS", 38, 104, 0, Style::kPlain},
                                 {"FLY OUT TO", 18, 128, 1, Style::kPlain}};
  const int crews = int(std::size(kCrews));
  for (int i = 0; i < crews; ++i) {
    const float baseline = kFirstName + kNameStep * float(i);
    const bool finale = baseline >= kFinaleRow;
    lines.push_back({kCrews[i], finale ? kShowpieceSize : kNameSize, baseline, i,
                     finale ? Style::kShowpiece : Style::kPlain});
  }
  const float last = kFirstName + kNameStep * float(crews - 1);
  lines.push_back({"THANK YOU", 48, last + 72, crews, Style::kClosing});
  lines.push_back({"LOVE FROM KELP", 20, last + 106, crews + 1, Style::kClosing});
  return lines;
}

// A line no wider than the bowl keeps in view, its size cut down to fit.
LetterLayout Fitted(const LineSpec& line) {
  LetterLayout layout;
  layout.face = Typeface::kSansCondensedBold;
  layout.size = line.size;
  layout.text = line.text;
  layout.cx = kWidth / 2.0f;
  layout.baseline = line.baseline;
  layout.weight = 0.03f;
  layout.slant = 0.06f;
  layout.initialScale = 1.15f;
  layout.tracking = 1;
  // Tracking and outline do not shrink with the letters, so fit twice.
  for (int fit = 0; fit < 2; ++fit) {
    const LogoBox box = MeasureLogo(kWidth, kHeight, layout, Look(line.look, line.style));
    const float wide = float(box.x1 - box.x0);
    if (wide > kMaxWidth) layout.size *= kMaxWidth / wide;
  }
  return layout;
}

void Lettering(RgbImage& image) {
  for (const LineSpec& line : LineSpecs())
    PaintLogo(image, Fitted(line), Look(line.look, line.style));
}

// The bowl magnifies each texel to a few pixels, so error diffusion would
// show as ragged rows across the faces: every pixel takes its nearest
// colour. The backdrop is a smooth field across and down the picture that
// the bowl spreads wide, so it gets most of the palette to itself and its
// contours stay fine; its dark sides, which the bowl stretches most, count
// twice in the choice so that they do not shift in hue from row to row.
// The names take the rest.
Picture Reduced(const RgbImage& backdrop, const RgbImage& image) {
  constexpr int kBackdropEntries = 175, kSide = 56;
  RgbImage sides = MakeRgbImage(2 * kSide, kHeight);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kSide; ++x) {
      sides.At(x, y) = backdrop.At(x, y);
      sides.At(kSide + x, y) = backdrop.At(kWidth - kSide + x, y);
    }
  Palette palette{};
  QuantizeInto(palette, 1, kBackdropEntries, {&backdrop, &sides});
  QuantizeInto(palette, 1 + kBackdropEntries, 255 - kBackdropEntries, {&image});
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
  Lettering(image);
  return {{"greet256.pcx", Reduced(backdrop, image)}};
}

std::vector<GreetingsLine> GreetingsLines() {
  std::vector<GreetingsLine> lines;
  for (const LineSpec& line : LineSpecs()) {
    const LogoBox box = MeasureLogo(kWidth, kHeight, Fitted(line), Look(line.look, line.style));
    lines.push_back({line.text, line.look % 2 == 0, box.x0, box.y0, box.x1, box.y1, line.style});
  }
  return lines;
}

}  // namespace artgen
