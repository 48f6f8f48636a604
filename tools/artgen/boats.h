// The boat as the slides' hero: seen against the light at sunset, and
// thrown about in a storm. Both are the lugger of the 3D scenes.
#pragma once
#include "tools/artgen/rgb_image.h"
#include "tools/artgen/shapes.h"

namespace artgen {

struct BacklitLook {
  Rgb wood, woodShade;                 // the planks in the light and toward the keel
  Rgb rim;                             // the rail and the edges that face the sun
  Rgb wet;                             // the dark, glossy band along the waterline
  Rgb canvas, canvasLit, canvasShade;  // the sail's cloth, its edge toward the sun, its far edge
  Rgb spar;                            // mast, yard, rigging and the rudder's stock
  Rgb jersey, skin;                    // the helmsman
  Rgb reflection;                      // what the boat's mirror image leans toward
};

// The lugger broadside on in a low sun: an oiled, clinker-planked hull with
// a lit rail, a canvas lug sail sewn in upright cloths that is brightest
// along the edge toward the sun, a helmsman at the tiller and a rippled
// reflection below the waterline at 'at'. 'size' is stern to bow in pixels.
// Both return the box of the boat, spray included, its reflection not.
Box PaintBacklitBoat(RgbImage& image, Point at, float size, float heel, Point sun,
                     const BacklitLook& look);

struct StormLook {
  Rgb hull, hullShade, inside, stripe, sail, sailShade, spar, foam;  // stripe: the wet, lit rail
};

// The lugger seen from off the bow, heeled hard over and lifting to a sea,
// its sail reefed, spray breaking at the bow. 'at' is the middle of the
// waterline, 'size' the length of the hull as seen, 'heel' in radians.
Box PaintStormBoat(RgbImage& image, Point at, float size, float heel, const StormLook& look);

struct TopLook {
  Rgb hull, inside, thwart, sail, shadow, wake;  // hull: the planking's lit colour
};

// The lugger seen from straight above, as if from a cliff or a gull: a
// pointed hull, its sail boomed out to one side, its shadow on the water
// and a wake behind. 'heading' turns the bow from the right, in radians.
Box PaintBoatFromAbove(RgbImage& image, Point at, float length, float heading, const TopLook& look);

struct ChartLook {
  Rgb wood, woodShade, canvas, canvasShade, ink;
};

// The lugger as a chart maker draws it on the course line: the same hull
// and sail broadside on, washed in colour, its planks and cloths ruled and
// the whole outlined in ink. No water is painted round it.
Box PaintChartBoat(RgbImage& image, Point at, float size, float heel, const ChartLook& look);

}  // namespace artgen
