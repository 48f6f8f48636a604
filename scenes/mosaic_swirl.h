// The mosaic picture and the swirl zoomer.
#pragma once

// Holds a picture for 200 frames, shows it as a growing mosaic under a
// swaying overlay for 600 frames, then a rotating, zooming swirl for 300
// refreshes. Reads no keys.
void MosaicSwirl();
