// The greetings scrolling up a turning dome.
#pragma once

// Shows the greetings picture inside the bowl, scrolling up one row per two
// refreshes while the bowl sways, until t = FrameCounter / 2 reaches 950. ESC
// ends the program with code 1.
void GreetingsDome();
