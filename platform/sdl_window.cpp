#include "platform/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/pacer.h"
#include "platform/picture_layout.h"
#include "platform/screen.h"
#include "platform/sdl_config.h"
#include "platform/sdl_icon.h"
#include "platform/sdl_notes.h"
#include "platform/seek.h"

namespace {

SDL_Window* window = nullptr;
SDL_Renderer* renderer = nullptr;
SDL_Texture* screenTexture = nullptr;  // 640 x 400, the screen through the DAC
SDL_Texture* scaledTexture = nullptr;  // integer multiple, the sharp step of sharp-bilinear
int scaledWidth = 0, scaledHeight = 0;
WindowSettings settings;
// What the window shows: the screen memory and the DAC of the last upload,
// and the refresh it was shown at, for screenshots.
uint8_t shownScreen[kScreenBytes];
uint8_t shownDac[256 * 3];
int64_t shownRefresh = 0;
// What was drawn last: the screen's version, the output's size and the notes.
uint64_t drawnVersion = 0;
int drawnW = 0, drawnH = 0;
uint64_t drawnNotes = 0;
SDL_Texture* uploaded = nullptr;  // the texture the screen went into last
bool redraw = true;

constexpr const char* kTitle = "Sailing demo";
// Room left around a default window for the desktop's title bar and borders.
constexpr int kDecorationWidth = 32;
constexpr int kDecorationHeight = 64;

// The largest whole multiple of the picture's shape that fits the desktop with
// its decorations, so that sharp-bilinear scales by a whole number first; on
// a desktop smaller than one multiple, the largest size that fits.
void DefaultWindowSize(int* w, int* h) {
  const int shapeW = kScreenWidth, shapeH = PictureShapeHeight(settings.squarePixels);
  SDL_Rect usable{0, 0, 1 << 14, 1 << 14};
  SDL_GetDisplayUsableBounds(settings.display, &usable);
  int k = std::min((usable.w - kDecorationWidth) / shapeW, (usable.h - kDecorationHeight) / shapeH);
  if (k >= 1) {
    *w = shapeW * k;
    *h = shapeH * k;
    return;
  }
  double fit = std::min(usable.w * 0.9 / shapeW, usable.h * 0.9 / shapeH);
  *w = std::max(320, static_cast<int>(shapeW * fit));
  *h = *w * shapeH / shapeW;
}

// A window larger than the desktop cannot be made: the largest that fits.
void FitDesktop(int* w, int* h) {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(settings.display, &usable) != 0) return;
  if (*w <= usable.w && *h <= usable.h) return;
  *w = std::min(*w, usable.w);
  *h = std::min(*h, usable.h);
  if (!SdlConfigured().warnSize) return;
  SdlConfigured().warnSize(
      settings.sizeOrigin,
      "larger than the desktop's " + std::to_string(usable.w) + "x" + std::to_string(usable.h),
      "using " + std::to_string(*w) + "x" + std::to_string(*h));
}

bool Fail(const char* what) {
  std::fprintf(stderr, "%s: %s\n", what, SDL_GetError());
  WindowClose();
  return false;
}

// The screen through the DAC into `texture`, each pixel repeated `kx` times
// across and each row `ky` times down: the sharp step of sharp-bilinear done
// here, once, so that the renderer makes one filtered copy of it.
void Upload(SDL_Texture* texture, int kx, int ky) {
  void* pixels;
  int pitch;
  if (SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) return;
  uint32_t colours[256];
  const uint8_t* dac = DacEntries();
  for (int i = 0; i < 256; ++i)
    colours[i] = 0xFF000000u | uint32_t{DacTo8Bit(dac[i * 3])} << 16 |
                 uint32_t{DacTo8Bit(dac[i * 3 + 1])} << 8 | DacTo8Bit(dac[i * 3 + 2]);
  const uint8_t* screen = PlatformScreen();
  std::memcpy(shownScreen, screen, sizeof shownScreen);
  std::memcpy(shownDac, dac, sizeof shownDac);
  for (int y = 0; y < kScreenHeight; ++y) {
    auto* first = static_cast<uint8_t*>(pixels) + y * ky * pitch;
    auto* row = reinterpret_cast<uint32_t*>(first);
    const uint8_t* source = screen + y * kScreenWidth;
    for (int x = 0; x < kScreenWidth; ++x) std::fill_n(row + x * kx, kx, colours[source[x]]);
    for (int copy = 1; copy < ky; ++copy)
      std::memcpy(first + copy * pitch, first, static_cast<size_t>(kScreenWidth * kx) * 4);
  }
  SDL_UnlockTexture(texture);
}

// The texture the screen is uploaded into for `layout`: the screen's own, or
// one of the sharp step's size, made when the size changes.
SDL_Texture* SourceFor(const PictureLayout& layout) {
  if (layout.sharpW == 0) return screenTexture;
  if (layout.sharpW != scaledWidth || layout.sharpH != scaledHeight) {
    if (scaledTexture) SDL_DestroyTexture(scaledTexture);
    scaledTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                      SDL_TEXTUREACCESS_STREAMING, layout.sharpW, layout.sharpH);
    scaledWidth = scaledTexture ? layout.sharpW : 0;
    scaledHeight = scaledTexture ? layout.sharpH : 0;
    if (scaledTexture) SDL_SetTextureScaleMode(scaledTexture, SDL_ScaleModeLinear);
  }
  return scaledTexture ? scaledTexture : screenTexture;
}

void UploadFor(const PictureLayout& layout, SDL_Texture* source) {
  if (source != screenTexture)
    return Upload(source, layout.sharpW / kScreenWidth, layout.sharpH / kScreenHeight);
  SDL_SetTextureScaleMode(screenTexture,
                          layout.smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
  Upload(screenTexture, 1, 1);
}

}  // namespace

bool WindowOpen() {
  int displays = SDL_GetNumVideoDisplays();
  settings =
      SdlConfigured().window ? SdlConfigured().window(std::max(displays, 0)) : WindowSettings{};
  int display = settings.display;
  int w = settings.width, h = settings.height;
  if (w == 0)
    DefaultWindowSize(&w, &h);
  else
    FitDesktop(&w, &h);
  // Hidden until the renderer is made: a renderer that needs another kind of
  // window can have SDL make it again, and the first would flash on the
  // desktop.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int pos = SDL_WINDOWPOS_CENTERED_DISPLAY(display);
  window = SDL_CreateWindow(kTitle, pos, pos, w, h, flags);
  if (!window) return Fail("window");
  WindowSetIcon(window);
  Uint32 rflags = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  renderer = SDL_CreateRenderer(window, -1, rflags);
  if (!renderer) return Fail("renderer");
  screenTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    kScreenWidth, kScreenHeight);
  if (!screenTexture) return Fail("texture");
  SDL_ShowWindow(window);
  NotesOpen(renderer);
  WindowPresent();
  return true;
}

void WindowClose() {
  NotesClose();
  if (scaledTexture) SDL_DestroyTexture(scaledTexture);
  if (screenTexture) SDL_DestroyTexture(screenTexture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  scaledTexture = screenTexture = uploaded = nullptr;
  scaledWidth = scaledHeight = 0;
  redraw = true;
  renderer = nullptr;
  window = nullptr;
}

bool WindowIsOpen() { return window != nullptr; }

void WindowNeedsRedraw() { redraw = true; }

// Nothing is drawn while the picture stands still (a slide, a pause) unless
// the window itself needs it or a note comes, fades or goes. While a seek
// runs, screen memory holds frames nobody is to see: the window keeps the
// picture it had and draws only its notes again. A screenshot is named with
// the refresh the pacer last showed the screen in; drawing the notes or the
// window again while paused does not move it on.
void WindowPresent(bool pacerShows) {
  if (!renderer) return;
  const bool seeking = SeekRunning();
  if (!seeking && pacerShows) shownRefresh = PacerRefresh();
  int outW, outH;
  SDL_GetRendererOutputSize(renderer, &outW, &outH);
  const bool screenChanged = !seeking && PlatformScreenVersion() != drawnVersion;
  if (!redraw && !screenChanged && outW == drawnW && outH == drawnH && NotesLook() == drawnNotes)
    return;
  redraw = false;
  if (!seeking) drawnVersion = PlatformScreenVersion();
  drawnNotes = NotesLook();
  drawnW = outW;
  drawnH = outH;
  PictureLayout layout = LayoutPicture(outW, outH, settings.squarePixels, settings.integerScale);
  SDL_Texture* source = SourceFor(layout);
  if (!seeking || source != uploaded) UploadFor(layout, source);
  uploaded = source;
  SDL_Rect dest{layout.x, layout.y, layout.w, layout.h};
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, source, nullptr, &dest);
  NotesDraw(dest);
  SDL_RenderPresent(renderer);
}

void WindowToggleFullscreen() {
  if (!window) return;
  bool full = SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void WindowSetTitleNote(const char* note) {
  if (!window) return;
  std::string title = kTitle;
  if (note) title += std::string(" (") + note + ")";
  SDL_SetWindowTitle(window, title.c_str());
}

std::string WindowSaveScreenshot(std::string* why) {
  if (!window || !SdlConfigured().screenshot) return "";
  std::string path = SdlConfigured().screenshot(shownRefresh, shownScreen, shownDac, why);
  if (path.empty()) return "";
  std::fprintf(stderr, "%s: screenshot %s\n", SdlConfigured().programName, path.c_str());
  return path;
}
