// Small pictures for the boat scenes, with contents the tests can predict:
// every file the three scenes load, written under DIR/PICS.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// Colour i shows as DAC (i & 63, (i >> 6) * 21, 0): 256 different colours,
// colour 0 black. As stored in a file, 8-bit components.
std::vector<uint8_t> BoatTestPalette();
// The palette index a screen colour of BoatTestPalette comes from, or -1.
int BoatTestColourIndex(uint8_t r, uint8_t g, uint8_t b);

// The pattern of "mat1.pcx": texel (row, column), below kBoatColours.
uint8_t PatternTexel(int row, int column);
// The interlude picture "val.pcx", pixel (row, column) of 640 x 300.
uint8_t InterludePixel(int row, int column);
// The bubble pictures: picture 0 is "bubb1c.pcx", 1 "bubb2c.pcx". Inside the
// two bubble rectangles some bytes are 255, the key colour.
uint8_t BubblePixel(int picture, int row, int column);
constexpr uint8_t kBoatColours = 200;     // the boat textures use 200 to 207
constexpr uint8_t kBackgroundColour = 7;  // all of "kors.pcx"
constexpr uint8_t kWaterTexel = 100;      // all of "water256.pcx"

// Writes the twelve pictures the boat scenes load.
void WriteBoatPictures(const std::string& dir);
