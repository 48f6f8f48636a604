// The two buffers every scene shares and the depth bias. The entry routine
// allocates them once for the whole run; the fillers and scenes draw into them.
#pragma once
#include <cstdint>

extern uint8_t* BackBuffer;  // 640 x 300 palette indices, 640 bytes per row
extern int32_t* ZBuf;        // 640 x 300 depths, same index as BackBuffer; larger is nearer
extern int32_t ZBase;        // depth bias; a depth scene adds kZBaseStep after every frame

// Raising the bias after a frame puts every depth the frame left in ZBuf this
// far behind the next frame's, so the buffer need not be cleared.
constexpr int32_t kZBaseStep = 4096;
