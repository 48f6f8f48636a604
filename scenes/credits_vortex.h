// The credits over a colour vortex.
#pragma once

// Fills the frame with a sky picture streamed around two sets of rings and a
// vortex, shows the four credit lines in a band across the middle with a small
// animation, for 404 presented frames. ESC ends the program with code 1.
void CreditsVortex();
