/*
 * Constant tables that the data check loops over, each with its count. The picture name ties them
 * together: it is the key under which a loaded picture is stored, so the area and ramp tables must
 * repeat it exactly, with the same case and backslashes. A row whose name matches no loaded
 * picture is skipped without a finding.
 */
#include "tools/datacheck/data_rules.h"

#include <iterator>

// Row order matters within a group: the first picture that loads is the one the others' palettes
// are compared with, and it is named first in the finding.
const PictureRule kPictureRules[] = {
    {"PICS\\begin.pcx", 640, 300, "the title slide", nullptr},
    {"PICS\\cover2.pcx", 640, 300, "the cover slide", nullptr},
    {"PICS\\water256.pcx", 256, 256, "the water texture", "dusk"},
    {"PICS\\boattxt.pcx", 256, 256, "the hull texture", "dusk"},
    {"PICS\\sailbw.pcx", 256, 256, "the sail texture (its palette is the scene's)", "dusk"},
    {"PICS\\virvel.pcx", 640, 300, "the whirl slide", nullptr},
    {"PICS\\sailbw2.pcx", 256, 256, "the sail texture over the pattern", "whirl"},
    {"PICS\\boattxt3.pcx", 256, 256, "the hull texture over the pattern", "whirl"},
    {"pics\\mat1.pcx", 256, 256, "the flowing pattern (its palette is the scene's)", "whirl"},
    {"PICS\\kors.pcx", 640, 300, "the harbour picture", "harbour"},
    {"PICS\\sailtxt2.pcx", 256, 256, "the sail texture over the harbour", "harbour"},
    {"PICS\\boattxt2.pcx", 256, 256, "the hull texture over the harbour", "harbour"},
    {"PICS\\val.pcx", 640, 300, "the whale picture", "whale"},
    {"PICS\\bubb1c.pcx", 640, 300, "the first two bubbles", "whale"},
    {"PICS\\bubb2c.pcx", 640, 300, "the last two bubbles (its palette is the interlude's)",
     "whale"},
    {"PICS\\credsky.pcx", 640, 400, "the vortex's colour line", "credits"},
    {"PICS\\credz2.pcx", 640, 300, "the credit lines and the wheel", "credits"},
    {"PICS\\sudden.pcx", 640, 300, "the squall slide", nullptr},
    {"PICS\\spott.pcx", 640, 300, "the night-watch slide", nullptr},
    {"PICS\\secret2.pcx", 640, 300, "the cove slide", nullptr},
    {"PICs\\qnarkpal.pcx", 256, 256, "the swirl's colours", nullptr},
    {"pics\\knarkare.pcx", 640, 300, "the mosaic picture", "mosaic"},
    {"pics\\pipa2.pcx", 640, 300, "the lifebuoy overlay", "mosaic"},
    {"PICS\\greet256.pcx", 256, 1280, "the greetings", nullptr},
    {"PICS\\slut.pcx", 640, 300, "the end card", nullptr},
};
// Counted here because the header declares the array without a bound, so other files cannot take
// its size. A new row is picked up by itself.
const int kPictureRuleCount = static_cast<int>(std::size(kPictureRules));

// Each group named in a picture rule needs a row here, since the check uses the row's text without
// testing for a missing one.
const PaletteGroup kPaletteGroups[] = {
    {"dusk", "the three textures of the boat on water must share one palette"},
    {"whirl", "the boat and the pattern of the flowing scene must share one palette"},
    {"harbour", "the harbour and the boat drawn over it must share one palette"},
    {"whale", "the whale and its bubbles must share one palette"},
    {"credits", "the vortex line is shown in the credits' palette: they must share one"},
    {"mosaic", "the overlay is shown in the mosaic's palette: they must share one"},
};
const int kPaletteGroupCount = static_cast<int>(std::size(kPaletteGroups));

// Corners are x0, y0, x1, y1 with the last two exclusive, and must stay within the picture's size:
// the lifebuoy's 300 is the full height, so its last row is 299.
const KeyedArea kKeyedAreas[] = {
    {"PICS\\bubb1c.pcx", 220, 1, 360, 160, "the first bubble, over the whale"},
    {"PICS\\bubb1c.pcx", 420, 1, 580, 160, "the second bubble, over the whale"},
    {"PICS\\bubb2c.pcx", 220, 1, 360, 160, "the third bubble, over the whale"},
    {"PICS\\bubb2c.pcx", 420, 1, 580, 160, "the fourth bubble, over the whale"},
    {"pics\\pipa2.pcx", 250, 150, 450, 300, "the lifebuoy, over the mosaic"},
};
const int kKeyedAreaCount = static_cast<int>(std::size(kKeyedAreas));

// The sail's row is enough for its scene, because the dusk group already holds the water and the
// hull to the same palette.
const RampRule kRampRules[] = {
    {"PICS\\sailbw.pcx", "the boat on water's depth cue"},
};
const int kRampRuleCount = static_cast<int>(std::size(kRampRules));

// Resolved like the picture names, but without a folder in front, and printed in findings as it
// stands.
const char* const kModuleName = "treo2.xm";
