// The two buffers every scene shares and the depth bias. The entry routine
// allocates them once for the whole run; the fillers and scenes draw into them.
#pragma once
#include <cstdint>

extern uint8_t* BackBuffer;  // 640 x 300 palette indices, 640 bytes per row
extern int32_t* ZBuf;        // 640 x 300 depths, same index as BackBuffer; larger is nearer
extern int32_t ZBase;        // depth bias; a depth scene adds 4096 after every frame
