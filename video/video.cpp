// The display mode, the palette and presentation. The screen memory and
// the DAC belong to the platform; this is their only writer in the program.
#include "video/video.h"

#include <cstdio>
#include <cstring>

#include "platform/process.h"
#include "platform/screen.h"
#include "platform/timing.h"

uint8_t* Lfb = nullptr;
uint32_t FrameBandCopies = 0;
uint32_t PresentedFrames = 0;

constexpr int kMode640x400 = 0x100;

int VesaGetInfo() { return PlatformDisplayAvailable() ? 1 : 0; }

uint8_t* VesaSetMode(int mode) {
  if (mode != kMode640x400 || !PlatformOpenScreen()) return nullptr;
  return PlatformScreen();
}

void InitVideo() {
  if (VesaGetInfo() == 0) {
    std::printf("Hey! your card doesn't support VESA 2.0 :( \n");
    ExitProgram(1);
  }
  Lfb = VesaSetMode(kMode640x400);
  if (Lfb == nullptr) {
    SetTextMode();
    std::printf("Videomode 640x400x8 not found!\n");
    ExitProgram(1);
  }
}

// The screen mapping goes; the window itself stays until the text mode.
void VesaFreeInfo() { Lfb = nullptr; }

void SetTextMode() { PlatformCloseScreen(); }

void SetPalette(const uint8_t* palette) {
  for (int i = 0; i < 256; ++i) {
    DacWriteIndex(static_cast<uint8_t>(i));
    DacWriteData(palette[i * 3] >> 2);
    DacWriteData(palette[i * 3 + 1] >> 2);
    DacWriteData(palette[i * 3 + 2] >> 2);
  }
}

void CopyToFrameBand(const uint8_t* frame) {
  std::memcpy(Lfb + kFrameBandOffset, frame, kFrameBytes);
  PlatformScreenWritten();
  ++FrameBandCopies;
}

void PresentFrame(const uint8_t* frame) {
  PlatformWaitRetrace();
  CopyToFrameBand(frame);
  ++PresentedFrames;
}

void ClearScreen() {
  std::memset(Lfb, 0, kScreenBytes);
  PlatformScreenWritten();
}

void SetDacEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue) {
  DacWriteIndex(index);
  DacWriteData(red);
  DacWriteData(green);
  DacWriteData(blue);
}
