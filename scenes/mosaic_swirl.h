// The mosaic picture and the swirl zoomer.
#pragma once

// Null until the scene exists; then declare it here and name it.
#define SCENE_MOSAIC_SWIRL nullptr
