// The display: the 640 x 400, 256-colour mode, its palette and the
// presentation of finished 640 x 300 frames in the band of rows 50 to 349.
#pragma once
#include <cstdint>

constexpr int kFrameWidth = 640;                         // pixels per frame row
constexpr int kFrameHeight = 300;                        // rows of a frame
constexpr int kFrameBytes = kFrameWidth * kFrameHeight;  // one palette index per pixel
constexpr int kFrameBandOffset = 32000;                  // bytes from Lfb to screen row 50

// Screen memory of the mode, 256000 bytes, pitch 640; null until InitVideo.
extern uint8_t* Lfb;

// Frames shown so far (PresentFrame and slide copies), for the tools' timeline.
extern uint32_t FrameBandCopies;
extern uint32_t PresentedFrames;

void InitVideo();                         // ends the program when no mode can be had
int VesaGetInfo();                        // 1 when a display can be had, else 0
uint8_t* VesaSetMode(int mode);           // the mapped screen memory, or null
void VesaFreeInfo();                      // releases the screen mapping
void SetTextMode();                       // back to the 80 x 25 text screen
void SetPalette(const uint8_t* palette);  // 768 bytes of 8-bit red, green, blue
// One DAC entry, 6-bit red, green, blue (0..63), as scenes set single colours.
void SetDacEntry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);
void PresentFrame(const uint8_t* frame);  // at the start of the next retrace
void ClearScreen();                       // all 256000 screen bytes to 0
// Copies a 640 x 300 frame to screen rows 50 to 349 at once.
void CopyToFrameBand(const uint8_t* frame);
