/*
 * Turns text into coverage masks with FreeType, along two paths that share cached faces, one lock
 * and Blend. Plain text goes through SizedFace and Layout, which moves a pen along the line and
 * hands each loaded glyph to a callback; measuring takes the same walk with a callback that draws
 * nothing. Logo text is first placed in picture pixels by PlaceLetters, then each outline is
 * thickened, bent and rasterised at the output scale. A face keeps its size and transform between
 * calls, so each path sets them under the lock before loading glyphs.
 */
#include "tools/artgen/lettering.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <vector>

namespace artgen {
namespace {

constexpr const char* kFontDirectory = "/usr/share/fonts/truetype/dejavu/";

const char* FontFile(Typeface face) {
  switch (face) {
    case Typeface::kSansBold:
      return "DejaVuSans-Bold.ttf";
    case Typeface::kSerifBold:
      return "DejaVuSerif-Bold.ttf";
    case Typeface::kSansCondensedBold:
      return "DejaVuSansCondensed-Bold.ttf";
    case Typeface::kSerif:
      return "DejaVuSerif.ttf";
  }
  return "DejaVuSans-Bold.ttf";
}

FT_Library Library() {
  static FT_Library library = [] {
    FT_Library created = nullptr;
    if (FT_Init_FreeType(&created) != 0) {
      std::fprintf(stderr, "artgen: FreeType cannot start\n");
      std::exit(1);
    }
    return created;
  }();
  return library;
}

// Faces stay open for the life of the generator; a missing font ends it.
FT_Face OpenFace(Typeface face) {
  // Nothing here guards the map or its faces: callers must already hold FontLock.
  static std::map<Typeface, FT_Face> faces;
  auto found = faces.find(face);
  if (found != faces.end()) return found->second;
  const std::string path = std::string(kFontDirectory) + FontFile(face);
  FT_Face opened = nullptr;
  if (FT_New_Face(Library(), path.c_str(), 0, &opened) != 0) {
    std::fprintf(stderr,
                 "artgen: cannot open the font %s (install the Debian package fonts-dejavu-core)\n",
                 path.c_str());
    std::exit(1);
  }
  faces[face] = opened;
  return opened;
}

FT_Face SizedFace(Typeface face, float size) {
  FT_Face f = OpenFace(face);
  // FreeType counts in 64ths of a point, and at 72 dpi a point is a pixel: size 12.5 becomes 800,
  // an em of 12.5 pixels.
  FT_Set_Char_Size(f, FT_F26Dot6(std::lround(size * 64)), 0, 72, 72);
  return f;
}

// Calls draw(glyph slot, pen x in pixels) for every letter, kerning applied.
template <typename Draw>
float Layout(FT_Face f, const std::string& text, float x, Draw draw) {
  FT_UInt previous = 0;
  float pen = x;
  // Each byte is one character code, so Latin-1 works and a multi-byte UTF-8 letter would come out
  // as several glyphs.
  for (unsigned char c : text) {
    const FT_UInt glyph = FT_Get_Char_Index(f, c);
    if (previous && glyph) {
      FT_Vector kern;
      FT_Get_Kerning(f, previous, glyph, FT_KERNING_UNFITTED, &kern);
      pen += float(kern.x) / 64.0f;
    }
    // The fraction of the pen position goes into the outline, so letters
    // sit where the layout puts them rather than on whole pixels.
    FT_Vector shift{FT_Pos(std::lround((pen - std::floor(pen)) * 64)), 0};
    // A pen at 10.25 shifts the outline by 16/64 and passes 10 to draw.
    FT_Set_Transform(f, nullptr, &shift);
    if (FT_Load_Glyph(f, glyph, FT_LOAD_NO_HINTING) == 0) {
      draw(f->glyph, std::floor(pen));
      // The linear advance is 16.16 fixed point and not rounded to whole pixels, so no error
      // builds up along the line. A glyph that fails to load takes no room.
      pen += float(f->glyph->linearHoriAdvance) / 65536.0f;
    }
    previous = glyph;
  }
  FT_Set_Transform(f, nullptr, nullptr);
  return pen - x;
}

void Blend(Mask& mask, const FT_Bitmap& bitmap, int left, int top) {
  for (unsigned r = 0; r < bitmap.rows; ++r)
    for (unsigned c = 0; c < bitmap.width; ++c) {
      const int x = left + int(c), y = top + int(r);
      if (x < 0 || y < 0 || x >= mask.width || y >= mask.height) continue;
      float& cover = mask.cover[size_t(y) * mask.width + x];
      const float a = float(bitmap.buffer[r * bitmap.pitch + c]) / 255.0f;
      // Overlapping letters combine without passing full cover: 0.5 over 0.5 gives 0.75.
      cover = cover + a - cover * a;
    }
}

// The groups of pictures are drawn on several threads; FreeType faces are
// not to be used by two at once, so all lettering takes this lock.
std::mutex& FontLock() {
  static std::mutex lock;
  return lock;
}

// One letter of a shaped line: its character, its em, its advance and where
// the middle of that advance falls, relative to the line's centre.
struct Letter {
  FT_UInt glyph;
  float size, advance, middle;
};

// Works from unscaled font units, so the size last set on the face doesn't matter. Advances of 20
// and 30 with tracking 2 and no kerning give a width of 52 and middles at -16 and 11.
std::vector<Letter> PlaceLetters(FT_Face f, const LetterLayout& layout) {
  std::vector<Letter> letters;
  const float unitsPerEm = float(f->units_per_EM);
  float pen = 0;
  bool wordStart = true;
  FT_UInt previous = 0;
  for (unsigned char c : layout.text) {
    const FT_UInt glyph = FT_Get_Char_Index(f, c);
    const float size = layout.size * (wordStart && c != ' ' ? layout.initialScale : 1.0f);
    wordStart = c == ' ';
    if (previous && glyph && !letters.empty()) {
      FT_Vector kern;
      FT_Get_Kerning(f, previous, glyph, FT_KERNING_UNSCALED, &kern);
      // Between an enlarged initial and an ordinary letter the smaller em sets the kerning.
      pen += float(kern.x) * std::min(size, letters.back().size) / unitsPerEm;
    }
    FT_Fixed units = 0;
    FT_Get_Advance(f, glyph, FT_LOAD_NO_SCALE, &units);
    const float advance = float(units) * size / unitsPerEm + layout.weight * size;
    letters.push_back({glyph, size, advance, pen + advance / 2});
    pen += advance + layout.tracking;
    previous = glyph;
  }
  // The tracking after the last letter is not part of the width, or the line would sit off centre.
  const float width = pen - layout.tracking;
  for (Letter& letter : letters) letter.middle -= width / 2;
  return letters;
}

// Slant and stretch about the letter's origin, the middle of its advance
// moved to the origin, then turned to follow the arch and moved onto it.
void PlaceOutline(FT_Outline& outline, const LetterLayout& layout, float halfAdvance, float angle,
                  Point at) {
  const float c = std::cos(angle), s = std::sin(angle);
  for (short i = 0; i < outline.n_points; ++i) {
    FT_Vector& p = outline.points[i];
    const float y = float(p.y) / 64 * layout.stretch;
    const float x = float(p.x) / 64 + layout.slant * y - halfAdvance;
    p.x = FT_Pos(std::lround((x * c - y * s + at.x) * 64));
    // Outlines have y upward and the picture downward, hence the minus on at.y.
    p.y = FT_Pos(std::lround((x * s + y * c - at.y) * 64));
  }
}

}  // namespace

Mask RenderLetters(int width, int height, const LetterLayout& layout, float scale, Point origin) {
  const std::lock_guard<std::mutex> hold(FontLock());
  Mask mask = MakeMask(width, height);
  FT_Face f = OpenFace(layout.face);
  FT_Set_Transform(f, nullptr, nullptr);
  const std::vector<Letter> letters = PlaceLetters(f, layout);
  // Twice the distance of the farther end letter, so middles of -16 and 11 give 32 and the arch
  // stays symmetric about the centre.
  const float span = letters.empty() ? 1
                                     : 2 * std::max(std::abs(letters.front().middle),
                                                    std::abs(letters.back().middle));
  for (const Letter& letter : letters) {
    const float u = letter.middle;
    const float across = 2 * u / std::max(span, 1.0f);
    // With arch 10 and baseline 100 the centre letter stands at 90 and the farthest at 100.
    const float y = layout.baseline - layout.arch * (1 - across * across);
    // The slope of that parabola, negated because outlines turn with y upward. The floor of 1
    // keeps a single letter, whose span is 0, from dividing by zero.
    const float angle = -std::atan(layout.arch * 8 * u / std::max(span * span, 1.0f));
    FT_Set_Char_Size(f, FT_F26Dot6(std::lround(letter.size * scale * 64)), 0, 72, 72);
    if (FT_Load_Glyph(f, letter.glyph, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) continue;
    FT_Outline& outline = f->glyph->outline;
    const float grow = layout.weight * letter.size * scale;
    FT_Outline_Embolden(&outline, FT_Pos(std::lround(grow * 64)));
    // The advance already includes the weight's growth; taking it off leaves half the font's own
    // advance.
    PlaceOutline(outline, layout, (letter.advance * scale - grow) / 2, angle,
                 {(layout.cx + u - origin.x) * scale, (y - origin.y) * scale});
    if (FT_Render_Glyph(f->glyph, FT_RENDER_MODE_NORMAL) != 0) continue;
    // The outline was moved to its final place before rendering, so the bitmap's offsets are
    // already mask coordinates, with the top counted upward.
    Blend(mask, f->glyph->bitmap, f->glyph->bitmap_left, -f->glyph->bitmap_top);
  }
  return mask;
}

Mask RenderText(int width, int height, Typeface face, float size, const std::string& text, float x,
                float y) {
  const std::lock_guard<std::mutex> hold(FontLock());
  Mask mask = MakeMask(width, height);
  // Only the baseline snaps to a whole row; across the line Layout keeps the fraction.
  const int baseline = int(std::lround(y));
  Layout(SizedFace(face, size), text, x, [&](FT_GlyphSlot slot, float penX) {
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return;
    Blend(mask, slot->bitmap, int(penX) + slot->bitmap_left, baseline - slot->bitmap_top);
  });
  return mask;
}

float MeasureText(Typeface face, float size, const std::string& text) {
  const std::lock_guard<std::mutex> hold(FontLock());
  return Layout(SizedFace(face, size), text, 0, [](FT_GlyphSlot, float) {});
}

Mask RenderCentredText(int width, int height, Typeface face, float size, const std::string& text,
                       float cx, float y) {
  // Both calls take the lock, which is not recursive, so it must not be held here.
  const float textWidth = MeasureText(face, size, text);
  return RenderText(width, height, face, size, text, cx - textWidth / 2, y);
}

}  // namespace artgen
