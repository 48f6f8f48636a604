#include "platform/sdl_window.h"

#include <SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/platform.h"
#include "platform/sdl_clock.h"
#include "platform/sdl_screenshot.h"
#include "platform/sdl_settings.h"
#include "platform/settings.h"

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

constexpr const char* kTitle = "sailing-demo";
// Room left around a default window for the desktop's title bar and borders.
constexpr int kDecorationWidth = 32;
constexpr int kDecorationHeight = 64;

// The picture's shape on the monitor: the original display stretched the
// 640 x 400 mode to a 4:3 tube.
void PictureShape(int* w, int* h) {
  *w = 640;
  *h = settings.squarePixels ? 400 : 480;
}

// The largest whole multiple of the picture's shape that fits the desktop with
// its decorations, so that sharp-bilinear scales by a whole number first; on
// a desktop smaller than one multiple, the largest size that fits.
void DefaultWindowSize(int* w, int* h) {
  int shapeW, shapeH;
  PictureShape(&shapeW, &shapeH);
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
  SettingValue size;
  size.origin = settings.sizeOrigin;  // named as the user gave it
  WarnSettingValue(
      size,
      "larger than the desktop's " + std::to_string(usable.w) + "x" + std::to_string(usable.h),
      "using " + std::to_string(*w) + "x" + std::to_string(*h));
}

bool Fail(const char* what) {
  std::fprintf(stderr, "%s: %s\n", what, SDL_GetError());
  WindowClose();
  return false;
}

// Where the picture goes inside the renderer's output, letterboxed. Whole
// multiples in integer mode: of the 640 x 400 screen with square pixels; of
// its rows with 4:3, the width following the rows.
SDL_Rect PictureRect(int outW, int outH) {
  int shapeW, shapeH;
  PictureShape(&shapeW, &shapeH);
  SDL_Rect r;
  if (settings.integerScale) {
    int k = std::max(1, std::min(outW * shapeH / shapeW, outH) / kScreenHeight);
    r.h = kScreenHeight * k;
    r.w = r.h * shapeW / shapeH;
  } else if (outW * shapeH > outH * shapeW) {
    r.h = outH;
    r.w = outH * shapeW / shapeH;
  } else {
    r.w = outW;
    r.h = outW * shapeH / shapeW;
  }
  r.x = (outW - r.w) / 2;
  r.y = (outH - r.h) / 2;
  return r;
}

void UploadScreen() {
  void* pixels;
  int pitch;
  if (SDL_LockTexture(screenTexture, nullptr, &pixels, &pitch) != 0) return;
  uint32_t colours[256];
  const uint8_t* dac = DacEntries();
  for (int i = 0; i < 256; ++i)
    colours[i] = 0xFF000000u | uint32_t{DacTo8Bit(dac[i * 3])} << 16 |
                 uint32_t{DacTo8Bit(dac[i * 3 + 1])} << 8 | DacTo8Bit(dac[i * 3 + 2]);
  const uint8_t* screen = PlatformScreen();
  std::memcpy(shownScreen, screen, sizeof shownScreen);
  std::memcpy(shownDac, dac, sizeof shownDac);
  shownRefresh = RefreshClockCurrent();
  for (int y = 0; y < kScreenHeight; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(pixels) + y * pitch);
    for (int x = 0; x < kScreenWidth; ++x) row[x] = colours[screen[y * kScreenWidth + x]];
  }
  SDL_UnlockTexture(screenTexture);
}

// Sharp-bilinear: nearest-neighbour up to the largest whole multiple that
// fits, then linear to the final size, so pixels stay crisp and rows even.
// Integer mode with 4:3 takes whole rows and only the columns go linear.
SDL_Texture* SharpSource(const SDL_Rect& dest) {
  int kx = std::max(1, dest.w / kScreenWidth);
  int ky = std::max(1, dest.h / kScreenHeight);
  if (!settings.integerScale) kx = ky = std::min(kx, ky);
  int w = kScreenWidth * kx, h = kScreenHeight * ky;
  bool exact = dest.w % kScreenWidth == 0 && dest.h % kScreenHeight == 0 &&
               dest.w / kScreenWidth == dest.h / kScreenHeight;
  SDL_SetTextureScaleMode(screenTexture, exact || w > kScreenWidth || h > kScreenHeight
                                             ? SDL_ScaleModeNearest
                                             : SDL_ScaleModeLinear);
  if (exact || (w == kScreenWidth && h == kScreenHeight)) return screenTexture;
  if (w != scaledWidth || h != scaledHeight) {
    if (scaledTexture) SDL_DestroyTexture(scaledTexture);
    scaledTexture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    scaledWidth = scaledTexture ? w : 0;
    scaledHeight = scaledTexture ? h : 0;
    if (!scaledTexture) return screenTexture;
    SDL_SetTextureScaleMode(scaledTexture, SDL_ScaleModeLinear);
  }
  SDL_SetRenderTarget(renderer, scaledTexture);
  SDL_RenderCopy(renderer, screenTexture, nullptr, nullptr);
  SDL_SetRenderTarget(renderer, nullptr);
  return scaledTexture;
}

}  // namespace

bool WindowOpen() {
  int displays = SDL_GetNumVideoDisplays();
  if (displays > 0) SetSettingRange("DEMO_DISPLAY", 0, displays - 1);
  settings = ReadWindowSettings();
  int display = settings.display;
  int w = settings.width, h = settings.height;
  if (w == 0)
    DefaultWindowSize(&w, &h);
  else
    FitDesktop(&w, &h);
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (settings.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  int pos = SDL_WINDOWPOS_CENTERED_DISPLAY(display);
  window = SDL_CreateWindow(kTitle, pos, pos, w, h, flags);
  if (!window) return Fail("window");
  Uint32 rflags = settings.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
  renderer = SDL_CreateRenderer(window, -1, rflags | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, rflags);
  if (!renderer) return Fail("renderer");
  screenTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                    kScreenWidth, kScreenHeight);
  if (!screenTexture) return Fail("texture");
  WindowPresent();
  return true;
}

void WindowClose() {
  if (scaledTexture) SDL_DestroyTexture(scaledTexture);
  if (screenTexture) SDL_DestroyTexture(screenTexture);
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  scaledTexture = screenTexture = nullptr;
  scaledWidth = scaledHeight = 0;
  renderer = nullptr;
  window = nullptr;
}

bool WindowIsOpen() { return window != nullptr; }

void WindowPresent() {
  if (!renderer) return;
  UploadScreen();
  int outW, outH;
  SDL_GetRendererOutputSize(renderer, &outW, &outH);
  SDL_Rect dest = PictureRect(outW, outH);
  SDL_Texture* source = SharpSource(dest);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  SDL_RenderCopy(renderer, source, nullptr, &dest);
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

std::string WindowSaveScreenshot() {
  if (!window) return "";
  std::string path = WriteScreenPng(shownRefresh, shownScreen, shownDac);
  if (path.empty()) return "";
  std::fprintf(stderr, "%s: screenshot %s\n", ProgramName(), path.c_str());
  return path;
}
