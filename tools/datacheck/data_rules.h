// What the show relies on in its files: every picture's size, the pictures
// that must be drawn in one palette, the places where colour 255 must let
// the picture underneath show through, and the module's length. The show
// itself trusts its files; this table is what a changed data folder is
// checked against, and what the generated pictures are held to.
#pragma once
#include <cstdint>

struct PictureRule {
  const char* name;   // as the program names it, "PICS\\boattxt.pcx"
  int width, height;  // pixels
  const char* role;   // what the file is to the show, for the messages
  const char* group;  // pictures of one group share one palette; null when alone
};

struct PaletteGroup {
  const char* name;
  const char* rule;  // the finding's text when the palettes differ
};

// A rectangle of a picture that a scene draws keyed with colour 255: both
// the see-through colour and the overlay itself must be in it.
struct KeyedArea {
  const char* name;
  int x0, y0, x1, y1;  // right and bottom exclusive
  const char* what;    // the overlay, and what shows through it
};

// A palette that must rise from dark at entry 0 to light at entry 255: the
// depth cue lowers the index of what lies far away.
struct RampRule {
  const char* name;
  const char* what;
};

extern const PictureRule kPictureRules[];
extern const int kPictureRuleCount;
extern const PaletteGroup kPaletteGroups[];
extern const int kPaletteGroupCount;
extern const KeyedArea kKeyedAreas[];
extern const int kKeyedAreaCount;
extern const RampRule kRampRules[];
extern const int kRampRuleCount;

// The music file: an XM module whose song plays at least as long as the
// show before it loops back to its start.
extern const char* const kModuleName;
