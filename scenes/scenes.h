// The six effect scenes. Each takes no arguments, owns and releases all it
// creates, and returns when its time is up (or ends the program on ESC where
// it polls for it).
#pragma once
