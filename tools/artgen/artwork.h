// The pictures of the show, drawn in groups: the pictures of one group share
// a palette (or depend on each other), so a group is drawn as a whole.
#pragma once
#include <string>
#include <vector>

#include "tools/artgen/picture.h"

namespace artgen {

struct ArtFile {
  std::string name;  // file name inside PICS, lower case, such as "begin.pcx"
  Picture picture;
};

// Title, cover, interludes and the end card: 640 x 300, each its own palette.
std::vector<ArtFile> DrawSlides();

// What lies where on a slide, so lettering can be kept clear of the rest:
// its lettering (the solid letters, shadow left out), the things drawn near
// it, and the frames that lettering sits inside. Boxes in pixels, right and
// bottom exclusive.
enum class PartKind { kLettering, kThing, kFrame };
struct SlidePart {
  PartKind kind;
  int x0, y0, x1, y1;
};
struct SlideLayout {
  std::string name;
  std::vector<SlidePart> parts;
};
// The slides drawn again, for where their parts lie.
std::vector<SlideLayout> SlideLayouts();
// water256, boattxt, sailbw: one ramp palette for the depth-cued boat scene.
std::vector<ArtFile> DrawDuskTextures();
// kors, sailtxt2, boattxt2: the harbour background and the boat drawn over it.
std::vector<ArtFile> DrawHarbour();
// val, bubb1c, bubb2c: the whale interlude and its bubbles.
std::vector<ArtFile> DrawWhale();
// sailbw2, boattxt3, mat1: the boat over the flowing whirlpool.
std::vector<ArtFile> DrawWhirlpool();
// greet256: the greetings that scroll up the bowl.
std::vector<ArtFile> DrawGreetings();
// Where each line of the greetings lies in greet256.pcx, top to bottom: its
// letters, extrusion and outline (shadow and halo left out), right and
// bottom exclusive, whether it takes the warm look or the cool one, and
// its style: plain before the finale's music, the brighter showpiece after
// it, the brightest for the closing lines.
enum class GreetingsStyle { kPlain, kShowpiece, kClosing };
struct GreetingsLine {
  std::string text;
  bool warm;
  int x0, y0, x1, y1;
  GreetingsStyle style;
};
std::vector<GreetingsLine> GreetingsLines();
// credsky, credz2: the vortex colours, the credit lines and the ship's wheel.
std::vector<ArtFile> DrawCredits();
// knarkare, pipa2, qnarkpal: the lighthouse mosaic, its floating overlay and the swirl colours.
std::vector<ArtFile> DrawLighthouse();

// All 25 pictures, always in the same order and always the same bytes.
std::vector<ArtFile> DrawAllPictures();

}  // namespace artgen
