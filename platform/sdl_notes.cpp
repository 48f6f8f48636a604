/*
 * Draws one short note over the picture, with an optional progress bar, and fades it out by the
 * steady clock. NotesOpen supplies the renderer and the font; without a font, setting a note does
 * nothing. Showing or holding a note replaces the one before it, and NotesLook sums up its present
 * look as a number that changes with each new note and fade step. NotesDraw takes the opacity from
 * that number and draws the text from a cached texture.
 */
#include "platform/sdl_notes.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/sdl_config.h"

namespace {

using SteadyClock = std::chrono::steady_clock;

constexpr auto kNoteLasts = std::chrono::milliseconds(1500);
constexpr auto kNoteFades = std::chrono::milliseconds(500);
constexpr int kFadeSteps = 16;  // a fade is drawn in this many steps of opacity
// Where the font is on the usual systems: Debian's fonts-dejavu-core first.
const char* const kFontPaths[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/local/share/fonts/DejaVuSans.ttf",
};

struct Note {
  std::string text;
  // Filled share of the progress bar, 1 being full; below 0 there is no bar.
  double bar = -1;
  bool held = false;
  SteadyClock::time_point since;  // when its second and a half began
  uint64_t version = 0;           // one more for every note shown
};

// The last text rendered, kept with the text and size it was made for, so that a fade redraws it
// without rasterizing again.
struct TextImage {
  SDL_Texture* texture = nullptr;
  std::string text;
  int size = 0;
  int w = 0, h = 0;
};

SDL_Renderer* renderer = nullptr;
FT_Library library = nullptr;
FT_Face face = nullptr;
Note note;
TextImage image;

// 1 while the note stands, down to 0 over its fade.
double Opacity() {
  if (note.text.empty()) return 0;
  if (note.held) return 1;
  auto age = SteadyClock::now() - note.since;
  if (age < kNoteLasts) return 1;
  if (age >= kNoteLasts + kNoteFades) return 0;
  // At an age of 1750 ms this is 1 - 250 / 500 = 0.5.
  return 1.0 - std::chrono::duration<double>(age - kNoteLasts) / kNoteFades;
}

void DropImage() {
  if (image.texture) SDL_DestroyTexture(image.texture);
  image = TextImage();
}

// The glyphs' coverage as the alpha of white pixels, one line at `size`
// pixels a em.
bool RenderText(const std::string& text, int size) {
  // Opacity is no part of the key: NotesDraw applies it to the finished texture.
  if (image.texture && image.text == text && image.size == size) return true;
  DropImage();
  if (FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size)) != 0) return false;
  // FreeType's metrics are in 64ths of a pixel, hence the shift. The descender is negative below
  // the baseline, so subtracting it adds to the height: 15 - (-4) = 19.
  const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
  const int height = ascent - static_cast<int>(face->size->metrics.descender >> 6);
  int width = 0;
  // The first pass only adds up the advances, since the pixel buffer needs its width before any
  // glyph is drawn.
  for (unsigned char c : text)
    if (FT_Load_Char(face, c, FT_LOAD_DEFAULT) == 0)
      width += static_cast<int>(face->glyph->advance.x >> 6);
  if (width <= 0 || height <= 0) return false;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * height, 0x00FFFFFFu);
  int pen = 0;
  for (unsigned char c : text) {
    if (FT_Load_Char(face, c, FT_LOAD_RENDER) != 0) continue;
    const FT_Bitmap& glyph = face->glyph->bitmap;
    const int left = pen + face->glyph->bitmap_left, top = ascent - face->glyph->bitmap_top;
    for (int y = 0; y < static_cast<int>(glyph.rows); ++y)
      for (int x = 0; x < static_cast<int>(glyph.width); ++x) {
        const int px = left + x, py = top + y;
        // A glyph may reach past its advance or left of the pen, so what falls outside the buffer
        // is cut off.
        if (px < 0 || py < 0 || px >= width || py >= height) continue;
        uint32_t& pixel = pixels[static_cast<size_t>(py) * width + px];
        // Where neighbouring glyphs overlap, the stronger coverage stays.
        uint32_t alpha = std::max<uint32_t>(pixel >> 24, glyph.buffer[y * glyph.pitch + x]);
        pixel = alpha << 24 | 0x00FFFFFFu;
      }
    pen += static_cast<int>(face->glyph->advance.x >> 6);
  }
  image.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                    width, height);
  if (!image.texture) return false;
  SDL_UpdateTexture(image.texture, nullptr, pixels.data(), width * 4);
  SDL_SetTextureBlendMode(image.texture, SDL_BLENDMODE_BLEND);
  image.text = text;
  image.size = size;
  image.w = width;
  image.h = height;
  return true;
}

void FillRect(int x, int y, int w, int h, int grey, double alpha) {
  SDL_SetRenderDrawColor(renderer, static_cast<Uint8>(grey), static_cast<Uint8>(grey),
                         static_cast<Uint8>(grey), static_cast<Uint8>(alpha * 255));
  SDL_Rect rect{x, y, w, h};
  SDL_RenderFillRect(renderer, &rect);
}

void Set(const std::string& text, double bar, bool held) {
  if (!face) return;
  note.text = text;
  note.bar = bar;
  note.held = held;
  note.since = SteadyClock::now();
  // Counts even when the text is the same, so that NotesLook changes and the restarted note is
  // drawn anew.
  ++note.version;
}

}  // namespace

void NotesOpen(SDL_Renderer* target) {
  renderer = target;
  if (face || !SdlConfigured().notes) return;
  if (!library && FT_Init_FreeType(&library) != 0) return;
  for (const char* path : kFontPaths)
    if (FT_New_Face(library, path, 0, &face) == 0) return;
  face = nullptr;
}

void NotesClose() {
  // The texture goes while its renderer still exists, and the face before the library that owns
  // it.
  DropImage();
  if (face) FT_Done_Face(face);
  if (library) FT_Done_FreeType(library);
  face = nullptr;
  library = nullptr;
  renderer = nullptr;
  note = Note();
}

void NoteShow(const std::string& text, double bar) { Set(text, bar, false); }
void NoteHold(const std::string& text, double bar) { Set(text, bar, true); }

void NoteLetGo() {
  if (!note.held) return;
  note.held = false;
  // The note now stands its full time from here before it fades.
  note.since = SteadyClock::now();
}

bool NoteHeld(const std::string& text) { return note.held && note.text == text; }

// True for the whole life of a note that is not held, its time at full opacity included.
bool NotesFading() { return !note.held && Opacity() > 0; }

uint64_t NotesLook() {
  // Rounds up, so a faint rest of the fade still counts as a step: opacity 0.51 gives 8.16 +
  // 0.999, so level 9 of 16.
  const int level = static_cast<int>(Opacity() * kFadeSteps + 0.999);
  // Version 3 at level 8 gives 3 * 17 + 8 = 59, and 59 % 17 gives the level back. 0 means nothing
  // to show.
  return level == 0 ? 0 : note.version * (kFadeSteps + 1) + static_cast<uint64_t>(level);
}

// The note's line at a 28th of the picture's height, in the top left corner
// of the picture, with the bar under it as wide as a third of the picture.
void NotesDraw(const SDL_Rect& picture) {
  const double alpha = static_cast<double>(NotesLook() % (kFadeSteps + 1)) / kFadeSteps;
  if (!renderer || !face || alpha <= 0) return;
  const int size = std::max(12, picture.h / 28);
  if (!RenderText(note.text, size)) return;
  const int pad = size / 2, barH = note.bar >= 0 ? std::max(2, size / 6) : 0;
  const int innerW = note.bar >= 0 ? std::max(image.w, picture.w / 3) : image.w;
  const int x = picture.x + size, y = picture.y + size;
  const int boxH = image.h + 2 * pad + (barH ? barH + pad / 2 : 0);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  FillRect(x, y, innerW + 2 * pad, boxH, 0, alpha * 0.62);
  SDL_Rect text{x + pad, y + pad, image.w, image.h};
  SDL_SetTextureAlphaMod(image.texture, static_cast<Uint8>(alpha * 255));
  SDL_RenderCopy(renderer, image.texture, nullptr, &text);
  if (barH) {
    const int barY = y + pad + image.h + pad / 2;
    // A fraction above 1 fills the bar and no more.
    const int filled = static_cast<int>(innerW * std::min(1.0, note.bar));
    FillRect(x + pad, barY, innerW, barH, 255, alpha * 0.25);
    FillRect(x + pad, barY, filled, barH, 255, alpha * 0.9);
  }
}
